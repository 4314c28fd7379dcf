#pragma once
// Font faces opened from files and the families that pick a face per script.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// One opened font file; its definition stays inside the text library.
class FontFace;

/// Raised when a font file is missing, unreadable or not a font, or a family is malformed.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A Latin face plus fallbacks (Devanagari), in a regular and a bold weight.
/// Lifetime: shared; it holds its faces, so it stays usable after the library is gone.
class FontFamily {
 public:
  FontFamily(std::string name, std::vector<std::shared_ptr<const FontFace>> regular,
             std::vector<std::shared_ptr<const FontFace>> bold);
  const std::string& name() const { return name_; }
  /// Faces in fallback order; the bold list falls back to the regular one when empty.
  const std::vector<std::shared_ptr<const FontFace>>& Faces(bool bold) const;

  /// Natural line metrics in ems, the largest over every face so a line of Hindi and a line
  /// of English take the same height.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  ///< positive, below the baseline
  float lineGap() const { return lineGap_; }

 private:
  std::string name_;
  std::vector<std::shared_ptr<const FontFace>> regular_, bold_;
  float ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

/// Opens font files by filesystem path and keeps each one open once.
/// Lifetime: owned by whoever loads fonts (the app, a test); the faces it hands out are
/// shared and outlive it. Main thread only: faces keep a glyph cache.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The face at `path`, opened on first use. Throws FontError naming the path.
  std::shared_ptr<const FontFace> Face(const std::filesystem::path& path);

  /// Builds and remembers a family; the first regular path is the primary (Latin) face.
  /// Throws FontError if `regular` is empty or a file fails to open.
  std::shared_ptr<const FontFamily> AddFamily(std::string name,
                                              const std::vector<std::filesystem::path>& regular,
                                              const std::vector<std::filesystem::path>& bold = {});
  /// A family added before, or null.
  std::shared_ptr<const FontFamily> Family(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
