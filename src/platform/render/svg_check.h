#pragma once
// Whether an SVG file will draw as it is written: the rasteriser draws what it can of a broken
// file without a word, so a file cut short or mistyped would show as a blank sprite, and a
// gradient in a form it does not follow would show flat or not at all.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

struct SvgProblem {
  int line = 0;  // 1-based
  std::string what;
};

/// One start tag as written: its name, the line it starts on, how many elements enclose it,
/// and its attributes in file order, values as quoted (entities are left as written). It views
/// the text it was read from, which must outlive it.
struct SvgElement {
  std::string_view name;
  int line = 0;
  int depth = 0;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;

  std::optional<std::string_view> Attribute(std::string_view key) const;
};

/// The first fault that keeps `svg` from being well-formed XML with an <svg> root: a tag left
/// open or closed in the wrong order, an unquoted or unclosed attribute, text after the root.
/// `elements` gets the start tags read up to there, in file order.
std::optional<SvgProblem> CheckSvgStructure(std::string_view svg, std::vector<SvgElement>& elements);

/// The first fault of the structure, or else of a gradient the rasteriser would draw otherwise
/// than written. Nothing when the file is fit to load.
std::optional<SvgProblem> CheckSvg(std::string_view svg);

}  // namespace tw
