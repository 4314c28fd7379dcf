#include "platform/content/content_error.h"

namespace tw {

namespace {

std::string Compose(const ContentLocation& w, const std::string& reason) {
  std::string out = w.file.empty() ? std::string("content") : w.file;
  if (w.line > 0) out += ":" + std::to_string(w.line) + ":" + std::to_string(w.column);
  std::string parts;
  auto add = [&parts](const char* label, const std::string& value) {
    if (value.empty()) return;
    if (!parts.empty()) parts += ", ";
    parts += std::string(label) + " '" + value + "'";
  };
  add("object", w.object);
  add("component", w.component);
  add("field", w.field);
  if (!parts.empty()) out += ": " + parts;
  return out + ": " + reason;
}

}  // namespace

ContentError::ContentError(ContentLocation where, std::string reason)
    : std::runtime_error(Compose(where, reason)), where_(std::move(where)), reason_(std::move(reason)) {}

}  // namespace tw
