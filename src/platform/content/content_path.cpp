#include "platform/content/content_path.h"

#include <cstdlib>
#include <system_error>

#include "platform/content/content_error.h"

namespace tw {

namespace {

std::filesystem::path& OverrideRoot() {
  static std::filesystem::path root;
  return root;
}

[[noreturn]] void Refuse(std::string_view path, const char* why) {
  throw ContentError({.file = std::string(path)}, std::string("content path refused: ") + why);
}

// True when `p` is `base` or lies below it, comparing whole path elements.
bool IsWithin(const std::filesystem::path& p, const std::filesystem::path& base) {
  auto pi = p.begin();
  for (auto bi = base.begin(); bi != base.end(); ++bi, ++pi) {
    if (bi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *bi) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path ContentRoot() {
  if (!OverrideRoot().empty()) return OverrideRoot();
  if (const char* env = std::getenv("TW_CONTENT_DIR"); env && *env) return env;
  return TW_SOURCE_CONTENT_DIR;
}

void SetContentRoot(std::filesystem::path root) { OverrideRoot() = std::move(root); }

std::filesystem::path ResolveContentPath(const std::filesystem::path& root,
                                         std::string_view contentPath) {
  if (contentPath.empty()) Refuse(contentPath, "the path is empty");
  if (contentPath.front() == '/') Refuse(contentPath, "absolute paths leave the content folder");
  for (char c : contentPath) {
    if (c == '\\') Refuse(contentPath, "backslashes are not path separators here");
    if (c == ':') Refuse(contentPath, "drive letters and colons are not allowed");
    if (c == '\0') Refuse(contentPath, "the path holds a NUL byte");
  }
  std::string_view rest = contentPath;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment.empty()) Refuse(contentPath, "empty path segment");
    if (segment == "..") Refuse(contentPath, "'..' leaves the content folder");
    if (segment == ".") Refuse(contentPath, "'.' segments are not allowed");
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::filesystem::path full = root / std::filesystem::path(std::string(contentPath));
  // A symbolic link inside the tree may still point outside it.
  // A path that cannot be followed to its end (a loop of links, a folder that may not be
  // read) cannot be shown to stay inside either.
  std::error_code ec;
  const auto canonRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) Refuse(contentPath, "the content folder cannot be resolved");
  const auto canonFull = std::filesystem::weakly_canonical(full, ec);
  if (ec) Refuse(contentPath, "its symbolic links cannot be followed");
  if (!IsWithin(canonFull, canonRoot)) Refuse(contentPath, "a symbolic link leads out of the content folder");
  return full;
}

}  // namespace tw
