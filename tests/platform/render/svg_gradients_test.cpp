// Gradients the rasteriser would draw otherwise than written are refused at load, naming the
// element and what to write instead; the forms it draws as written pass.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/svg_check.h"

namespace tw {
namespace {

// The gradient's tags on line 2, its stops on line 3, the shape that uses it on line 4.
std::string Picture(const std::string& gradient, const std::string& shape = R"~(<rect width="10" height="10" fill="url(#g)"/>)~",
                    const std::string& stops = R"~(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)~") {
  // The closing tag is picked from the opening characters, so the gradient must start with its
  // tag, without blanks or a newline before it. Whatever does not begin with "<radial" is closed
  // as a linear gradient.
  const std::string close = gradient.starts_with("<radial") ? "</radialGradient>" : "</linearGradient>";
  // The three newlines fix the line numbers the tables rely on: one after <defs>, one after the
  // gradient's tag and one after </defs>. An argument with a newline of its own would shift every
  // line after it.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><defs>\n" + gradient + "\n" + stops + close +
         "</defs>\n" + shape + "\n</svg>";
}

TEST(SvgGradients, FormsTheRasteriserMisdrawsAreRefusedByElementAndLine) {
  struct Case {
    const char* name;
    std::string svg;
    int line;
    const char* what;
  };
  // The strings use the delimiter ~ because url(#g)" contains the two characters that would end a
  // plain raw string. Some rows turn on small details: offsets of 60% and then 0.4 mix two
  // notations but still fall from 0.6 to 0.4, and url(#G) misses the id g by case alone. The row
  // with the shape above its gradient is written out in full, since Picture puts the gradient
  // first.
  const Case cases[] = {
      {"plain fractions in box units", Picture(R"~(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)~"), 2,
       R"~(<linearGradient id="g"> has x1="0" in objectBoundingBox units)~"},
      {"a unit in box units", Picture(R"~(<linearGradient id="g" x2="10px">)~"), 2, R"~(x2="10px")~"},
      {"a transform in box units", Picture(R"~(<linearGradient id="g" gradientTransform="rotate(90)">)~"), 2,
       "gradientTransform in objectBoundingBox units"},
      {"a units keyword misspelt", Picture(R"~(<linearGradient id="g" gradientUnits="userspace">)~"), 2,
       R"~(gradientUnits="userspace")~"},
      {"stops borrowed from another", Picture(R"~(<linearGradient id="g" xlink:href="#h">)~"), 2, "xlink:href"},
      {"a spread other than pad", Picture(R"~(<linearGradient id="g" spreadMethod="repeat">)~"), 2, "spreadMethod"},
      {"a focal point", Picture(R"~(<radialGradient id="g" gradientUnits="userSpaceOnUse" fx="3">)~"), 2, "focal point"},
      {"the other kind's coordinate", Picture(R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" cx="3">)~"), 2,
       "cx, which is not an attribute of <linearGradient>"},
      {"a single stop", Picture(R"~(<linearGradient id="g">)~", R"~(<rect width="10" height="10" fill="url(#g)"/>)~",
                                R"~(<stop offset="0" stop-color="#f00"/>)~"),
       2, "has 1 <stop>"},
      {"offsets going down", Picture(R"~(<linearGradient id="g">)~", R"~(<rect width="10" height="10" fill="url(#g)"/>)~",
                                     R"~(<stop offset="60%" stop-color="#f00"/><stop offset="0.4" stop-color="#00f"/>)~"),
       3, "offset below the one before it"},
      {"used above its definition",
       "<svg width=\"10\" height=\"10\">\n<rect width=\"10\" height=\"10\" fill=\"url(#g)\"/>\n<linearGradient id=\"g\">"
       "<stop offset=\"0\"/><stop offset=\"1\"/></linearGradient>\n</svg>",
       2, "names no gradient defined above it"},
      {"a name in quotes", Picture(R"~(<linearGradient id="g">)~", R"~(<rect width="10" height="10" fill="url('#g')"/>)~"), 4,
       "no quotes"},
      {"a missing name in a style", Picture(R"~(<linearGradient id="g">)~", R"~(<path d="M0 0H9V9Z" style="stroke: url(#G)"/>)~"),
       4, R"~(<path> has stroke="url(#G)", which names no gradient)~"},
      {"a box radial on a rectangle", Picture(R"~(<radialGradient id="g">)~"), 4, "draws as a circle"},
  };
  for (const Case& c : cases) {
    const auto problem = CheckSvg(c.svg);
    // Must be fatal, because the lines below dereference problem; the first row that is wrongly
    // accepted therefore ends the test and later rows go unchecked.
    ASSERT_TRUE(problem) << c.name;
    EXPECT_EQ(problem->line, c.line) << c.name << ": " << problem->what;
    // Only a fragment is compared, so the rest of the message can be reworded without touching the
    // table.
    EXPECT_NE(problem->what.find(c.what), std::string::npos) << c.name << ": " << problem->what;
  }
}

TEST(SvgGradients, FormsTheRasteriserDrawsAsWrittenPass) {
  // Several entries are near twins of refused ones. Box units pass with x1="0%" where x1="0" is
  // refused, a gradientTransform passes once the units are userSpaceOnUse, and a box radial passes
  // on a circle but not on a rectangle. Stops at 50% and then 0.5 are equal, which shows that
  // offsets may stand still as long as they do not fall.
  const std::string cases[] = {
      Picture(R"~(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%" spreadMethod="pad">)~"),
      Picture(R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" x2="0" y2="10" gradientTransform="rotate(5)">)~"),
      Picture(R"~(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="50%">)~"),
      Picture(R"~(<radialGradient id="g" cx="50%" r="40.5%">)~", R"~(<circle cx="5" cy="5" r="5" fill="url(#g)"/>)~"),
      Picture(R"~(<linearGradient id="g">)~", R"~(<path d="M0 0H9V9Z" style="fill: url(#g); stroke:#000"/>)~",
              R"~(<stop offset="0" style="stop-color:#f00"/><stop offset="50%" stop-color="#0f0" stop-opacity="0.5"/>)~"
              R"~(<stop offset="0.5" stop-color="#00f"/>)~"),
      Picture(R"~(<linearGradient id="unused">)~", R"~(<rect width="10" height="10" fill="#06d6a0" stroke="none"/>)~"),
  };
  for (const std::string& svg : cases) {
    const auto problem = CheckSvg(svg);
    // These rows have no names, so the whole SVG is printed to tell which one failed.
    EXPECT_FALSE(problem) << svg << "\n" << problem->what;
  }
}

}  // namespace
}  // namespace tw
