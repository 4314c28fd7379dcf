#pragma once
// A read-only view of parsed JSON, so the JSON library stays out of the public headers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Lifetime: a view into a JsonDocument; valid while the document lives.
class ContentValue {
 public:
  enum class Kind { Missing, Null, Bool, Integer, Number, String, Array, Object };

  ContentValue() = default;
  Kind kind() const;
  /// "a string", "a whole number", ... for messages.
  const char* KindName() const;
  bool present() const { return node_ != nullptr; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInteger() const { return kind() == Kind::Integer; }
  /// Any number, whole or not.
  bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // Readers expect the matching kind; callers check it first.
  bool AsBool() const;
  std::int64_t AsInteger() const;
  double AsNumber() const;
  const std::string& AsString() const;

  /// Elements of an array, members of an object.
  std::size_t size() const;
  ContentValue operator[](std::size_t index) const;
  /// A member of an object; a value that is not present() when there is none.
  ContentValue Find(std::string_view key) const;
  /// Member names of an object in file order.
  std::vector<std::string> Keys() const;

 private:
  friend class JsonDocument;
  explicit ContentValue(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

/// Owns one parsed JSON text. Comments (// and /* */) are allowed; duplicate keys are not.
class JsonDocument {
 public:
  /// Throws ContentError naming `file` and the line and column of the fault.
  static JsonDocument Parse(std::string_view text, const std::string& file);
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();
  ContentValue root() const;

 private:
  struct Impl;
  explicit JsonDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
