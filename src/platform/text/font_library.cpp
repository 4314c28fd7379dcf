/*
 * Opens each font file once, keyed by its resolved path, and groups the opened faces into named
 * families that are queried by weight. AddFamily sends its paths through Face, so families that
 * use the same file share one face and its glyph cache. Faces and families are held by shared
 * pointers, which keeps those already handed out usable after the library is destroyed.
 */
#include "platform/text/font_library.h"

#include <algorithm>

#include "platform/text/font_face.h"

namespace tw {

FontFamily::FontFamily(std::string name, std::vector<std::shared_ptr<const FontFace>> regular,
                       std::vector<std::shared_ptr<const FontFace>> bold)
    : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)) {
  // Faces falls back to the regular list, so an empty one would leave nothing to draw with. The
  // message reads name_ because name has already been moved from.
  if (regular_.empty()) throw FontError("text: font family '" + name_ + "' has no face");
  auto check = [&](const std::vector<std::shared_ptr<const FontFace>>& faces) {
    for (const auto& f : faces) {
      if (!f) throw FontError("text: font family '" + name_ + "' has a missing face");
      ascender_ = std::max(ascender_, f->ascender());
      descender_ = std::max(descender_, f->descender());
      lineGap_ = std::max(lineGap_, f->lineGap());
    }
  };
  check(regular_);
  check(bold_);
}

const std::vector<std::shared_ptr<const FontFace>>& FontFamily::Faces(bool bold) const {
  return bold && !bold_.empty() ? bold_ : regular_;
}

struct FontLibrary::Impl {
  std::shared_ptr<FreeTypeLibrary> freetype = std::make_shared<FreeTypeLibrary>();
  std::map<std::string, std::shared_ptr<const FontFace>> faces;
  std::map<std::string, std::shared_ptr<const FontFamily>, std::less<>> families;
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

std::shared_ptr<const FontFace> FontLibrary::Face(const std::filesystem::path& path) {
  std::error_code ec;
  // Different spellings of one path must land in the same slot. When the path cannot be resolved
  // it is used as given.
  std::filesystem::path key = std::filesystem::weakly_canonical(path, ec);
  if (ec) key = path;
  // operator[] inserts a null slot before the file is opened, so a failed open has to erase it
  // again; the next call then retries.
  auto& slot = impl_->faces[key.string()];
  if (!slot) {
    try {
      slot = std::make_shared<FontFace>(impl_->freetype, key);
    } catch (...) {
      impl_->faces.erase(key.string());
      throw;
    }
  }
  return slot;
}

std::shared_ptr<const FontFamily> FontLibrary::AddFamily(
    std::string name, const std::vector<std::filesystem::path>& regular,
    const std::vector<std::filesystem::path>& bold) {
  auto open = [&](const std::vector<std::filesystem::path>& paths) {
    std::vector<std::shared_ptr<const FontFace>> faces;
    for (const auto& p : paths) faces.push_back(Face(p));
    return faces;
  };
  // Built before the map is touched, so a failure leaves the registered families as they were. An
  // existing name is replaced, while holders of the old family keep it.
  auto family = std::make_shared<const FontFamily>(name, open(regular), open(bold));
  impl_->families[std::move(name)] = family;
  return family;
}

std::shared_ptr<const FontFamily> FontLibrary::Family(std::string_view name) const {
  auto it = impl_->families.find(name);
  return it == impl_->families.end() ? nullptr : it->second;
}

}  // namespace tw
