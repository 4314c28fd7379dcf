#pragma once
// The font families UI labels pick by name, one set per engine.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace tw {

class FontFamily;
class FontLibrary;

/// Lifetime: an engine system, owned by the Engine, added on first use by Of(). The
/// families it hands out are shared and outlive it.
class UiFonts final : public EngineSystem {
 public:
  /// The family a label without a font uses: Noto Sans with Noto Sans Devanagari behind it,
  /// so every language of the game shows with one family.
  static constexpr std::string_view kDefaultFamily = "Noto Sans";

  /// `fontDir` holds the shipped fonts (content/fonts).
  explicit UiFonts(std::filesystem::path fontDir);
  ~UiFonts() override;
  static UiFonts& Of(Engine& engine);

  /// The family by name (empty = default); the default is opened on first use. Null, with
  /// one error line per name, when the family is unknown or its files fail to open.
  std::shared_ptr<const FontFamily> Family(std::string_view name);
  /// Registers a family from font files; throws FontError naming a bad file.
  std::shared_ptr<const FontFamily> AddFamily(std::string name,
                                              const std::vector<std::filesystem::path>& regular,
                                              const std::vector<std::filesystem::path>& bold = {});
  FontLibrary& library() { return *library_; }

 private:
  std::filesystem::path fontDir_;
  std::unique_ptr<FontLibrary> library_;
  std::vector<std::string> reported_;
};

}  // namespace tw
