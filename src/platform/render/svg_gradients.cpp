/*
 * Walks the start tags once in file order and stops at the first fault. A gradient element has its
 * units, coordinates and stops checked, and is entered by id in a map once it passes; the fill and
 * stroke of the other elements are looked up in that map. Since the map holds just the gradients
 * met so far, a reference to one defined further down fails without a second pass. The tags must
 * come from a text whose structure was found sound, as stops are found by depth.
 */
#include "platform/render/svg_gradients.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace tw {

namespace {

bool IsLinear(const SvgElement& e) { return e.name == "linearGradient"; }
bool IsGradient(const SvgElement& e) { return IsLinear(e) || e.name == "radialGradient"; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

/// A presentation property as the rasteriser settles it: attributes and the declarations of a
/// style attribute are read in file order, and the last one wins.
std::optional<std::string_view> Property(const SvgElement& e, std::string_view name) {
  // Overwritten by each match, so the last wins: fill="red" followed by style="fill:blue" gives
  // blue, and the other way round gives red.
  std::optional<std::string_view> found;
  for (const auto& [key, value] : e.attributes) {
    if (key == name) found = value;
    if (key != "style") continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const std::size_t semi = rest.find(';');
      const std::string_view declaration = rest.substr(0, semi);
      // The last declaration needs no semicolon: without one it takes all that is left, and the
      // loop ends.
      rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
      // Split at the first colon, so further colons stay in the value.
      const std::size_t colon = declaration.find(':');
      if (colon != std::string_view::npos && Trim(declaration.substr(0, colon)) == name)
        found = Trim(declaration.substr(colon + 1));
    }
  }
  return found;
}

/// A number with a '%' straight after it and nothing around: the only coordinate the
/// rasteriser takes as a share of the shape it fills.
bool IsPercentage(std::string_view v) {
  if (!v.empty() && (v.front() == '+' || v.front() == '-')) v.remove_prefix(1);
  // A lone "%" is refused here, as is anything that does not end in the sign.
  if (v.size() < 2 || v.back() != '%') return false;
  v.remove_suffix(1);
  // Digits with at most one point: "50%" and "-.5%" pass, while "50 %", "1e2%" and ".%" do not.
  bool digits = false, point = false;
  for (char c : v) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

/// A stop's offset as the rasteriser reads it: "40%" or 0.4; an unreadable one is 0.
float Offset(std::string_view v) {
  // strtof needs a terminated string, which a view into the file is not.
  const std::string text(v);
  const float number = std::strtof(text.c_str(), nullptr);
  return v.find('%') != std::string_view::npos ? number / 100 : number;
}

// Names the element in a message, with its id if it has one, such as <linearGradient id="sky">.
std::string Describe(const SvgElement& e) {
  const auto id = e.Attribute("id");
  return "<" + std::string(e.name) + (id ? " id=\"" + std::string(*id) + "\"" : std::string()) + ">";
}

// What a later reference must know about a gradient that passed its checks.
struct Gradient {
  bool boxRadial = false;  // a radial one in box units
};

class GradientCheck {
 public:
  explicit GradientCheck(const std::vector<SvgElement>& elements) : elements_(elements) {}

  std::optional<SvgProblem> Run() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const SvgElement& e = elements_[i];
      if (IsGradient(e)) {
        if (auto problem = Definition(i)) return problem;
        continue;
      }
      for (const char* paint : {"fill", "stroke"})
        if (auto problem = Reference(e, paint)) return problem;
    }
    return std::nullopt;
  }

 private:
  // Takes an index, not the element, because the stops are found among the elements that follow
  // it.
  std::optional<SvgProblem> Definition(std::size_t at) {
    const SvgElement& g = elements_[at];
    const std::string name = Describe(g);
    const auto problem = [&](const std::string& what) { return SvgProblem{g.line, name + " " + what}; };
    const auto units = g.Attribute("gradientUnits");
    if (units && *units != "objectBoundingBox" && *units != "userSpaceOnUse")
      return problem("has gradientUnits=\"" + std::string(*units) + "\": write objectBoundingBox or userSpaceOnUse");
    // Box units are the default when the attribute is absent.
    const bool box = !units || *units == "objectBoundingBox";
    for (const char* ref : {"href", "xlink:href"})
      if (g.Attribute(ref))
        return problem(std::string("refers to another gradient with ") + ref +
                       ", which the rasteriser follows for its stops alone: write the gradient out whole");
    if (const auto spread = g.Attribute("spreadMethod"); spread && *spread != "pad")
      return problem("has spreadMethod=\"" + std::string(*spread) + "\", which the rasteriser draws as pad: leave it out");

    // The two kinds share their coordinates in the rasteriser, so one kind's attribute on the
    // other moves a coordinate it has.
    const bool linear = IsLinear(g);
    const std::vector<std::string_view> own =
        linear ? std::vector<std::string_view>{"x1", "y1", "x2", "y2"} : std::vector<std::string_view>{"cx", "cy", "r"};
    // Each coordinate of either kind is tried. A focal point on a radial gradient gets its own
    // message; on a linear one it falls through to the message for a foreign attribute.
    for (const char* other : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
      if (!g.Attribute(other)) continue;
      if (!linear && (std::string_view(other) == "fx" || std::string_view(other) == "fy"))
        return problem(std::string("has ") + other + ", a focal point, which the rasteriser does not draw: leave it out");
      if (std::find(own.begin(), own.end(), other) == own.end())
        return problem(std::string("has ") + other + ", which is not an attribute of <" + std::string(g.name) +
                       "> and would move one of its own coordinates");
    }
    if (box) {
      if (g.Attribute("gradientTransform"))
        return problem("has a gradientTransform in objectBoundingBox units, which the rasteriser applies in "
                       "the picture's units: give it gradientUnits=\"userSpaceOnUse\" and coordinates in them");
      for (std::string_view coordinate : own) {
        // A coordinate left out passes; only one that is written must be a percentage.
        const auto value = g.Attribute(coordinate);
        if (value && !IsPercentage(*value))
          return problem("has " + std::string(coordinate) + "=\"" + std::string(*value) +
                         "\" in objectBoundingBox units, which the rasteriser reads as pixels, not as a share "
                         "of the shape: write it as a percentage, such as \"100%\" for 1");
      }
    }

    int stops = 0;
    float last = 0;
    // The descendants are the unbroken run of deeper elements after the gradient. With the
    // gradient at depth 2 its stops are at 3; anything at 4 is passed over, and the next element
    // at 2 or less ends the run.
    for (std::size_t i = at + 1; i < elements_.size() && elements_[i].depth > g.depth; ++i) {
      const SvgElement& s = elements_[i];
      if (s.name != "stop" || s.depth != g.depth + 1) continue;
      const float offset = Offset(Property(s, "offset").value_or("0"));
      // Equal offsets pass, so 0.4 followed by 0.4 is accepted, while 0.4 followed by 0.3 is
      // refused. The first stop has nothing to be compared with.
      if (stops > 0 && offset < last)
        return SvgProblem{s.line, "a <stop> of " + name + " has an offset below the one before it, which the "
                                                          "rasteriser sorts instead of holding: keep offsets in order"};
      last = offset;
      ++stops;
    }
    // With one stop the rasteriser reads past the end of the stops; with none it paints nothing.
    if (stops < 2)
      return problem("has " + std::to_string(stops) + " <stop>; a gradient needs two or more (one colour is a plain fill)");

    // Reached only when every check above has passed. A gradient without an id cannot be referred
    // to and is not kept; a repeated id replaces the earlier entry, so later references are judged
    // by the newer one.
    if (const auto id = g.Attribute("id")) defined_[std::string(*id)] = Gradient{.boxRadial = box && !linear};
    return std::nullopt;
  }

  std::optional<SvgProblem> Reference(const SvgElement& e, const char* paint) {
    // Read through Property so that a paint set in a style attribute is checked too.
    const auto value = Property(e, paint);
    if (!value) return std::nullopt;
    const std::size_t url = value->find("url(");
    // A plain colour or "none" refers to nothing and needs no check.
    if (url == std::string_view::npos) return std::nullopt;
    const auto problem = [&](const std::string& what) {
      return SvgProblem{e.line, "<" + std::string(e.name) + "> has " + paint + "=\"" + std::string(*value) + "\", " + what};
    };
    if (url != 0) return problem("which the rasteriser reads as a colour: begin the value with url(");
    const std::size_t close = value->find(')', url);
    // The character after "url(" must be '#', so a quoted url('#sky') is refused here.
    if (value->substr(4, 1) != "#" || close == std::string_view::npos)
      return problem("which the rasteriser cannot follow: write url(#id) with no quotes");
    // In "url(#sky)" the bracket closes at index 8, so the id is the 3 characters from index 5:
    // "sky".
    const std::string_view id = value->substr(5, close - 5);
    const auto found = defined_.find(id);
    if (found == defined_.end())
      return problem("which names no gradient defined above it, so the rasteriser paints nothing: define the "
                     "gradient first, in <defs> at the top");
    // A circle's bounding box is square, so there the ellipse and the circle are the same. The
    // test is on the element carrying the paint, so a <g> around a circle is refused as well.
    if (found->second.boxRadial && e.name != "circle")
      return problem("a radialGradient in objectBoundingBox units, which the rasteriser draws as a circle, not "
                     "as the shape's ellipse: use it on a <circle>, or give it gradientUnits=\"userSpaceOnUse\"");
    return std::nullopt;
  }

  // The caller's vector, held by reference and not copied; it must last as long as the check.
  const std::vector<SvgElement>& elements_;
  // Gradients passed so far, by id. The transparent comparison lets a view be looked up without
  // making a string of it.
  std::map<std::string, Gradient, std::less<>> defined_;
};

}  // namespace

std::optional<SvgProblem> CheckSvgGradients(const std::vector<SvgElement>& elements) {
  return GradientCheck(elements).Run();
}

}  // namespace tw
