#pragma once
// `trickywits --contact-sheet DIR`: the first frame of every level of the catalogue, headless,
// one grid per mode (DIR/main.png) and one full-size picture per level (DIR/main/1.png), so
// that a reviewer sees at a glance what exists and whether a mode's art holds together.
#include <iosfwd>

#include "app/options.h"

namespace tw::app {

/// The grid of one mode, in pixels: a title row, then rows of labelled thumbnails.
struct SheetLayout {
  static constexpr int kColumns = 8;
  static constexpr int kThumbWidth = 216, kThumbHeight = 384;  // a fifth of the portrait reference
  static constexpr int kLabelHeight = 48;
  static constexpr int kGap = 16, kMargin = 24, kTitleHeight = 96;

  int cells = 0;
  int rows() const { return (cells + kColumns - 1) / kColumns; }
  int width() const { return 2 * kMargin + kColumns * kThumbWidth + (kColumns - 1) * kGap; }
  int height() const {
    return 2 * kMargin + kTitleHeight + rows() * (kThumbHeight + kLabelHeight) + (rows() - 1) * kGap;
  }
  /// The top left pixel of cell `i`'s thumbnail (its label lies below it).
  int cellX(int i) const { return kMargin + (i % kColumns) * (kThumbWidth + kGap); }
  int cellY(int i) const { return kMargin + kTitleHeight + (i / kColumns) * (kThumbHeight + kLabelHeight + kGap); }
};

/// Writes the sheets into options.contactSheet in the language options.lang and prints one
/// line per mode with the count found. 0 when every sheet was written; 1 when the catalogue
/// is broken, a file cannot be written or a level that exists cannot be shown (its cell then
/// says so, and the other levels are still drawn).
int RunContactSheet(const Options& options, std::ostream& out);

}  // namespace tw::app
