#pragma once
// Content paths: "levels/main/1.json" relative to a content root that nothing may leave.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

/// The content root in force: the one set by SetContentRoot, else the TW_CONTENT_DIR
/// environment variable (installs), else the source tree's content/ folder.
std::filesystem::path ContentRoot();
/// Overrides the content root for this process; an empty path restores the default.
void SetContentRoot(std::filesystem::path root);

/// `root / contentPath`, refused with a ContentError naming the path if it could leave the
/// root: empty segments, "." or "..", absolute paths, backslashes, drive colons, a symbolic
/// link that points outside, or links that cannot be followed (a loop).
std::filesystem::path ResolveContentPath(const std::filesystem::path& root,
                                         std::string_view contentPath);

/// An asset named by content path (a sprite, a sound): checked to exist when loaded.
struct AssetPath {
  std::string path;  // as written in the content, "sprites/ui/next.svg"
  std::string file;  // the file on disk
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

}  // namespace tw
