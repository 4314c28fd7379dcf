#pragma once
// Text: a UI label drawn through the text library, rasterised at the size it takes on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/text_style.h"
#include "platform/ui/graphic.h"

namespace tw {

class FontFamily;
class Texture;

/// Lifetime: a component; its texture is rebuilt only when the text, the style or the
/// label's size on screen changes, and freed with the label.
class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  /// A family registered with the engine's fonts (UiFonts); empty means the default one.
  const std::string& font() const { return fontName_; }
  void SetFont(std::string familyName);
  /// Canvas units per em, as the layout tool shows it.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  HorizontalAlign horizontalAlignment() const { return horizontal_; }
  VerticalAlign verticalAlignment() const { return vertical_; }
  void SetAlignment(HorizontalAlign h, VerticalAlign v);
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool bestFit() const { return bestFit_; }
  int bestFitMinSize() const { return minSize_; }
  int bestFitMaxSize() const { return maxSize_; }
  /// Shrinks (or grows) the text to the largest size in [min, max] canvas units that fits.
  void SetBestFit(bool on, int minSize = 10, int maxSize = 72);

  /// The size the text wants in canvas units: its widest line, and its height when wrapped
  /// to the label's width.
  float preferredWidth() const;
  float preferredHeight() const;
  /// The size best fit chose at the last rasterisation, in canvas units.
  float usedFontSize() const { return usedSize_; }

  /// Rasterises the text for a scale of `pixelsPerUnit` screen pixels per canvas unit,
  /// unless the last raster was made from the same text, style and size. True if it drew.
  bool Prepare(float pixelsPerUnit);
  /// Times the label was rasterised; stays put while nothing changes.
  int rasterCount() const { return rasterCount_; }
  /// Pixels with any ink in the last raster (for checks that the text shows).
  int inkPixels() const { return inkPixels_; }
  /// The inked part of the last raster, for checks that the text fits and reads: its box in
  /// the label's own canvas units (as rect(), y up; empty before a raster), and its RGBA32
  /// pixels, inkRasterWidth() to a row, rows from the top.
  Rect inkRect() const;
  const std::vector<std::uint32_t>& inkRaster() const { return pixels_; }
  int inkRasterWidth() const { return inkW_; }
  int inkRasterHeight() const { return inkH_; }

  void Draw(DrawContext& context, const Canvas& canvas) override;
  std::string_view TypeName() const override { return "Text"; }

 private:
  // The style at `pixelsPerUnit` screen pixels per canvas unit.
  TextStyle StyleAt(float pixelsPerUnit) const;
  std::shared_ptr<const FontFamily> Family() const;
  void Invalidate() { dirty_ = true; }

  std::string text_;
  std::string fontName_;
  int fontSize_ = 40;
  HorizontalAlign horizontal_ = HorizontalAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Top;
  bool wrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 72;

  // The inked part of the last raster (RGBA32), what it was made from, and its upload.
  std::vector<std::uint32_t> pixels_;
  int inkX_ = 0, inkY_ = 0, inkW_ = 0, inkH_ = 0;
  std::shared_ptr<Texture> texture_;
  std::uint64_t textureDevice_ = 0;
  bool textureStale_ = true;
  bool dirty_ = true;
  int rasterW_ = 0, rasterH_ = 0;
  int rasterSize_ = 0;
  float rasterPpu_ = 1;
  Rgba8 rasterColour_{};
  float usedSize_ = 0;
  int rasterCount_ = 0;
  int inkPixels_ = 0;
};

}  // namespace tw
