/*
 * Reads SVG text once from front to back with a single cursor, keeping a stack of open element
 * names and stopping at the first fault. Each start tag is recorded with its depth and attributes
 * as views into the text, while closing tags are matched against the top of the stack. CheckSvg
 * runs this structural pass first and hands the recorded tags to the gradient check only if it
 * finds no fault, because that check relies on their order and depth.
 */
#include "platform/render/svg_check.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/render/svg_gradients.h"

namespace tw {

namespace {

class Checker {
 public:
  Checker(std::string_view text, std::vector<SvgElement>& elements) : s_(text), elements_(elements) {}

  std::optional<SvgProblem> Run() {
    bool rootSeen = false, rootClosed = false;
    while (at_ < s_.size()) {
      // Looked up before the blanks are skipped, and still right afterwards, since skipping blanks
      // cannot pass a '<'.
      const std::size_t lt = s_.find('<', at_);
      if (rootClosed) SkipSpace();  // a fault is told at its own line, not at the blank before it
      if (lt == std::string_view::npos) {
        if (rootClosed && !Blank(s_.substr(at_))) return Problem("text after the closing </svg>");
        at_ = s_.size();
        break;
      }
      if (rootClosed && at_ < lt) return Problem("text after the closing </svg>");
      at_ = lt;
      // The longer openings are tested before the bare "<!", which they also begin with; otherwise
      // a '>' inside a comment or CDATA section would end it early.
      if (Starts("<!--")) {
        if (!Skip("-->")) return Problem("a comment that is never closed");
      } else if (Starts("<![CDATA[")) {
        if (!Skip("]]>")) return Problem("a CDATA section that is never closed");
      } else if (Starts("<?")) {
        if (!Skip("?>")) return Problem("a processing instruction that is never closed");
      } else if (Starts("<!")) {
        if (!Skip(">")) return Problem("a declaration that is never closed");
      } else if (Starts("</")) {
        at_ += 2;
        const std::string name = Name();
        SkipSpace();
        if (at_ >= s_.size() || s_[at_] != '>') return Problem("the closing tag </" + name + "> is not closed");
        ++at_;
        if (open_.empty()) return Problem("</" + name + "> closes nothing");
        if (open_.back() != name) return Problem("</" + name + "> closes <" + open_.back() + ">");
        open_.pop_back();
        // An empty stack after a pop means the root itself has just closed; from here only blanks,
        // comments and the like may follow.
        if (open_.empty()) rootClosed = true;
      } else {
        ++at_;
        const std::string name = Name();
        if (name.empty()) return Problem("a '<' that starts no tag");
        if (rootClosed) return Problem("<" + name + "> after the closing </svg>");
        if (!rootSeen && name != "svg") return Problem("the root element is <" + name + ">, not <svg>");
        rootSeen = true;
        // The name is cut from the text, not taken from the local string, so that the view
        // outlives this pass. Depth is the stack size before this element is pushed: in
        // <svg><defs><stop> the three get 0, 1 and 2. The push must come before Attributes, which
        // fills the last element.
        elements_.push_back({s_.substr(at_ - name.size(), name.size()), Line(), static_cast<int>(open_.size()), {}});
        bool empty = false;
        if (auto p = Attributes(name, empty)) return p;
        // A tag closed by "/>" has no closing tag to match, so it never enters the stack; as the
        // root, it closes the document at once.
        if (!empty) open_.push_back(name);
        else if (open_.empty()) rootClosed = true;
      }
    }
    if (!rootSeen) return Problem("no <svg> element");
    if (!open_.empty()) return Problem("<" + open_.back() + "> is never closed: the file ends first");
    return std::nullopt;
  }

 private:
  // Reads attributes up to and including the tag's '>'; `empty` for a tag closed by "/>".
  std::optional<SvgProblem> Attributes(const std::string& tag, bool& empty) {
    for (;;) {
      SkipSpace();
      if (at_ >= s_.size()) return Problem("<" + tag + "> is not closed: the file ends first");
      if (s_[at_] == '>') {
        ++at_;
        return std::nullopt;
      }
      if (Starts("/>")) {
        at_ += 2;
        empty = true;
        return std::nullopt;
      }
      const std::string name = Name();
      // Taken while the cursor still stands right behind the name, before blanks are skipped.
      const std::string_view key = s_.substr(at_ - name.size(), name.size());
      if (name.empty()) return Problem("'" + std::string(1, s_[at_]) + "' where an attribute of <" + tag + "> should be");
      SkipSpace();
      if (at_ >= s_.size() || s_[at_] != '=') return Problem("the attribute " + name + " of <" + tag + "> has no value");
      ++at_;
      SkipSpace();
      if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\'')) return Problem("the value of " + name + " is not quoted");
      const char quote = s_[at_];
      // Only the same kind of quote ends the value, so the other kind may stand inside it. Until
      // the end is found the cursor stays on the opening quote, and an unclosed value is reported
      // at the line where it begins.
      const std::size_t end = s_.find(quote, at_ + 1);
      if (end == std::string_view::npos) return Problem("the value of " + name + " is never closed");
      elements_.back().attributes.emplace_back(key, s_.substr(at_ + 1, end - at_ - 1));
      at_ = end + 1;
    }
  }

  // Returns an empty string and leaves the cursor in place when no name character stands there;
  // callers use that to report the fault.
  std::string Name() {
    const std::size_t from = at_;
    while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) || s_[at_] == ':' || s_[at_] == '-' ||
                               s_[at_] == '_' || s_[at_] == '.'))
      ++at_;
    return std::string(s_.substr(from, at_ - from));
  }
  void SkipSpace() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool Starts(std::string_view p) const { return s_.substr(at_, p.size()) == p; }
  // Moves the cursor just past `end`. On failure it stays at the opening, so the problem names the
  // line where the unclosed part starts.
  bool Skip(std::string_view end) {
    const std::size_t e = s_.find(end, at_);
    if (e == std::string_view::npos) return false;
    at_ = e + end.size();
    return true;
  }
  static bool Blank(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  }
  // The line comes from the cursor, so a caller must leave it at the fault before calling this.
  SvgProblem Problem(std::string what) { return {Line(), std::move(what)}; }
  // Counted on from where it was last asked, since every element asks it on the way.
  int Line() {
    const std::size_t upTo = std::min(at_, s_.size());
    // A cursor behind the last count cannot be counted on from there, so counting starts again at
    // the top.
    if (upTo < countedTo_) countedTo_ = 0, line_ = 1;
    line_ += static_cast<int>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                         s_.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
    countedTo_ = upTo;
    return line_;
  }

  std::string_view s_;
  std::size_t at_ = 0;
  // Names of the elements still open, innermost last.
  std::vector<std::string> open_;
  std::vector<SvgElement>& elements_;
  // line_ is the line number at this offset; the two change together.
  std::size_t countedTo_ = 0;
  int line_ = 1;
};

}  // namespace

std::optional<std::string_view> SvgElement::Attribute(std::string_view key) const {
  // A scan in file order, so a repeated key gives its first value. An attribute written with an
  // empty value is still found.
  for (const auto& [k, v] : attributes)
    if (k == key) return v;
  return std::nullopt;
}

std::optional<SvgProblem> CheckSvgStructure(std::string_view svg, std::vector<SvgElement>& elements) {
  // A vector used before would otherwise mix old tags, viewing another text, with the new ones.
  elements.clear();
  return Checker(svg, elements).Run();
}

std::optional<SvgProblem> CheckSvg(std::string_view svg) {
  std::vector<SvgElement> elements;
  // The elements view `svg` and end with this call; a problem owns its text and can be returned.
  if (auto problem = CheckSvgStructure(svg, elements)) return problem;
  return CheckSvgGradients(elements);
}

}  // namespace tw
