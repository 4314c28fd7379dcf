#pragma once
// The one error type of content loading: it always says where the problem sits.
#include <stdexcept>
#include <string>
#include <vector>

namespace tw {

/// One step of the way a placed template was reached: placed in `file` at `object`.
struct ContentPlacement {
  std::string file;
  std::string object;
};

/// Where a problem sits in the content; empty parts are left out of the message.
struct ContentLocation {
  std::string file;       // content path, "levels/main/1.json"
  int line = 0;           // 1-based, for malformed JSON only
  int column = 0;
  std::string object;     // "Level1/Canvas/Panel"
  std::string component;  // "Button"
  std::string field;      // "targets[2]" or "transform.position"
  /// Where the file was placed when the problem sits in a placed template: the nearest
  /// placement first, then the one that placed that file, and so on.
  std::vector<ContentPlacement> placedAt;
};

/// Thrown by every content check: bad paths, malformed JSON, unknown types and fields,
/// wrong values and dangling references. what() names file, object, component and field.
class ContentError : public std::runtime_error {
 public:
  ContentError(ContentLocation where, std::string reason);
  const ContentLocation& where() const { return where_; }
  const std::string& reason() const { return reason_; }
  /// The same error, noting one more placement on the way to it.
  ContentError PlacedAt(ContentPlacement placement) const;

 private:
  ContentLocation where_;
  std::string reason_;
};

}  // namespace tw
