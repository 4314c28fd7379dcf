/*
 * Finds font families by name for UI labels, opening the default one when first asked for and
 * remembering which failures it has logged.
 */
#include "platform/ui/ui_fonts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/log/log.h"
#include "platform/text/font_library.h"

namespace tw {

UiFonts::UiFonts(std::filesystem::path fontDir)
    : fontDir_(std::move(fontDir)), library_(std::make_unique<FontLibrary>()) {}

// Defined here because the header only forward-declares FontLibrary, and unique_ptr needs the full
// type to delete it.
UiFonts::~UiFonts() = default;

UiFonts& UiFonts::Of(Engine& engine) {
  if (auto* f = engine.GetSystem<UiFonts>()) return *f;
  // The same content folder the rest of the game reads: $TW_CONTENT_DIR, else the sources'.
  const char* env = std::getenv("TW_CONTENT_DIR");
  // A variable that is set but empty counts as unset.
  const std::filesystem::path root = env && *env ? env : TW_SOURCE_CONTENT_DIR;
  return *engine.AddSystem(std::make_unique<UiFonts>(root / "fonts"));
}

std::shared_ptr<const FontFamily> UiFonts::AddFamily(std::string name,
                                                     const std::vector<std::filesystem::path>& regular,
                                                     const std::vector<std::filesystem::path>& bold) {
  return library_->AddFamily(std::move(name), regular, bold);
}

std::shared_ptr<const FontFamily> UiFonts::Family(std::string_view name) {
  if (name.empty()) name = kDefaultFamily;
  if (auto f = library_->Family(name)) return f;
  const bool reported = std::find(reported_.begin(), reported_.end(), name) != reported_.end();
  // Once the default has failed it isn't opened again, so a label asking every frame costs neither
  // file reads nor log lines. A family added later under that name is still found by the lookup
  // above.
  if (name == kDefaultFamily && !reported) {
    try {
      return AddFamily(std::string(name),
                       {fontDir_ / "NotoSans-Regular.ttf", fontDir_ / "NotoSansDevanagari-Regular.ttf"},
                       {fontDir_ / "NotoSans-Bold.ttf", fontDir_ / "NotoSansDevanagari-Bold.ttf"});
    } catch (const FontError& e) {
      log::Error("UI fonts: {}", e.what());
    }
  } else if (!reported) {
    log::Error("UI fonts: no font family named '{}'", name);
  }
  if (!reported) reported_.emplace_back(name);
  return nullptr;
}

}  // namespace tw
