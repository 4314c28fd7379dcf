/*
 * Builds the text of a content error from its location once, at construction, and keeps the parts
 * for callers. PlacedAt makes a new error with a longer placement chain, so the text is composed
 * afresh.
 */
#include "platform/content/content_error.h"

namespace tw {

namespace {

std::string Compose(const ContentLocation& w, const std::string& reason) {
  // Appends rather than chains of +, which GCC 12 misreads as overlapping copies.
  std::string out = w.file.empty() ? std::string("content") : w.file;
  if (w.line > 0) out.append(":").append(std::to_string(w.line));
  // A column is printed only after a line, as in "a.json:3:7".
  if (w.line > 0 && w.column > 0) out.append(":").append(std::to_string(w.column));
  bool first = true;
  auto add = [&](const char* label, const std::string& value) {
    if (value.empty()) return;
    out.append(first ? ": " : ", ").append(label).append(" '").append(value).append("'");
    first = false;
  };
  add("object", w.object);
  add("component", w.component);
  add("field", w.field);
  out.append(": ").append(reason);
  // Two placements read " (placed in b.json at 'X', which is placed in c.json at 'Y')".
  for (std::size_t i = 0; i < w.placedAt.size(); ++i)
    out.append(i == 0 ? " (placed in " : ", which is placed in ")
        .append(w.placedAt[i].file)
        .append(" at '")
        .append(w.placedAt[i].object)
        .append("'");
  if (!w.placedAt.empty()) out.append(")");
  return out;
}

}  // namespace

// The base is initialised first, so Compose reads both arguments before they are moved into the
// members.
ContentError::ContentError(ContentLocation where, std::string reason)
    : std::runtime_error(Compose(where, reason)), where_(std::move(where)), reason_(std::move(reason)) {}

ContentError ContentError::PlacedAt(ContentPlacement placement) const {
  ContentLocation where = where_;
  where.placedAt.push_back(std::move(placement));
  return ContentError(std::move(where), reason_);
}

}  // namespace tw
