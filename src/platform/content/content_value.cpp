#include "platform/content/content_value.h"

#include <nlohmann/json.hpp>

#include <set>

#include "platform/content/content_error.h"

namespace tw {

using Json = nlohmann::ordered_json;

namespace {

const Json& J(const void* node) { return *static_cast<const Json*>(node); }

// Line and column (1-based) of a byte offset, for parse messages.
void LineColumn(std::string_view text, std::size_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// The library's message starts with its own error id and position; keep the plain reason.
std::string PlainReason(const std::string& what) {
  const auto column = what.find("column ");
  const auto at = what.find(": ", column == std::string::npos ? 0 : column);
  return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

ContentValue::Kind ContentValue::kind() const {
  if (!node_) return Kind::Missing;
  const Json& j = J(node_);
  if (j.is_null()) return Kind::Null;
  if (j.is_boolean()) return Kind::Bool;
  if (j.is_number_integer()) return Kind::Integer;
  if (j.is_number()) return Kind::Number;
  if (j.is_string()) return Kind::String;
  if (j.is_array()) return Kind::Array;
  return Kind::Object;
}

const char* ContentValue::KindName() const {
  switch (kind()) {
    case Kind::Missing: return "nothing";
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Integer: return "a whole number";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "a list";
    case Kind::Object: return "an object";
  }
  return "?";
}

bool ContentValue::AsBool() const { return J(node_).get<bool>(); }
std::int64_t ContentValue::AsInteger() const {
  const Json& j = J(node_);
  // Unsigned values past the signed range are clamped; the callers range-check anyway.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return INT64_MAX;
  return j.get<std::int64_t>();
}
double ContentValue::AsNumber() const { return J(node_).get<double>(); }
const std::string& ContentValue::AsString() const { return J(node_).get_ref<const std::string&>(); }

std::size_t ContentValue::size() const {
  if (!node_) return 0;
  const Json& j = J(node_);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

ContentValue ContentValue::operator[](std::size_t index) const {
  if (!node_ || !J(node_).is_array() || index >= J(node_).size()) return ContentValue{};
  return ContentValue(&J(node_)[index]);
}

ContentValue ContentValue::Find(std::string_view key) const {
  if (!node_ || !J(node_).is_object()) return ContentValue{};
  const Json& j = J(node_);
  auto it = j.find(key);
  return it == j.end() ? ContentValue{} : ContentValue(&*it);
}

std::vector<std::string> ContentValue::Keys() const {
  std::vector<std::string> out;
  if (!node_ || !J(node_).is_object()) return out;
  for (auto it = J(node_).begin(); it != J(node_).end(); ++it) out.push_back(it.key());
  return out;
}

struct JsonDocument::Impl {
  Json root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

ContentValue JsonDocument::root() const { return ContentValue(&impl_->root); }

JsonDocument JsonDocument::Parse(std::string_view text, const std::string& file) {
  auto impl = std::make_unique<Impl>();
  // The library keeps the last of two equal keys without a word; a designer who wrote a
  // field twice would lose one silently, so track the keys of every open object.
  std::vector<std::set<std::string>> openKeys;
  std::string duplicate;
  Json::parser_callback_t track = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      openKeys.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!openKeys.empty()) openKeys.pop_back();
    } else if (event == Json::parse_event_t::key && !openKeys.empty()) {
      const auto& key = parsed.get_ref<const std::string&>();
      if (!openKeys.back().insert(key).second && duplicate.empty()) duplicate = key;
    }
    return true;
  };
  try {
    impl->root = Json::parse(text.begin(), text.end(), track, /*allow_exceptions=*/true,
                             /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    ContentLocation where{.file = file};
    LineColumn(text, e.byte == 0 ? 0 : e.byte - 1, where.line, where.column);
    throw ContentError(std::move(where), "malformed JSON: " + PlainReason(e.what()));
  } catch (const Json::exception& e) {
    // A number past any double ("1e400") is no syntax fault, and the library says so with
    // an exception of its own, without a place in the text.
    const std::string what = e.what();
    const auto tag = what.find("] ");
    throw ContentError({.file = file}, "malformed JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
  }
  if (!duplicate.empty())
    throw ContentError({.file = file}, "malformed JSON: the key '" + duplicate + "' appears twice in one object");
  return JsonDocument(std::move(impl));
}

}  // namespace tw
