// The SVG structure check: whole files pass, and a broken one is named by line and fault.
#include <gtest/gtest.h>

#include "platform/render/svg_check.h"

namespace tw {
namespace {

// Runs a table of SVG texts through CheckSvg and compares what comes back with the row's line and
// words. A line of 0 means no problem may be returned. For other values a problem must come back
// on exactly that line, with the row's words somewhere in its message.
TEST(SvgCheck, WholeFilesPassAndBrokenOnesSayWhereAndWhat) {
  struct Case {
    const char* name;
    const char* svg;
    int line;  // 0: whole
    const char* what;
  };
  const Case cases[] = {
      {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><path d="M0 0"/></svg>)", 0, ""},
      {"prolog, comments, CDATA, nesting",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<!-- a <note> -->\n<svg width='4'>\n<g><style><![CDATA[ a < b ]]></style>"
       "<rect x=\"1\" />\n</g>\n</svg>\n",
       0, ""},
      {"cut short", "<svg width=\"4\">\n<g>\n<path d=\"M0 0", 3, "never closed"},
      {"closed in the wrong order", "<svg>\n<g>\n<rect>\n</g>\n</svg>", 4, "</g> closes <rect>"},
      {"unquoted", "<svg>\n<rect x=1/>\n</svg>", 2, "not quoted"},
      {"another root", "<html></html>", 1, "not <svg>"},
      {"text after the root", "<svg></svg>\noops", 2, "after the closing"},
      {"not a picture", "not a picture", 1, "no <svg>"},
      {"left open", "<svg>\n<g>\n", 3, "<g> is never closed"},
  };
  for (const Case& c : cases) {
    const auto problem = CheckSvg(c.svg);
    if (c.line == 0) {
      // The streamed text is evaluated only on failure, so an empty problem is never dereferenced
      // here.
      EXPECT_FALSE(problem) << c.name << ": " << problem->what;
      continue;
    }
    ASSERT_TRUE(problem) << c.name;
    EXPECT_EQ(problem->line, c.line) << c.name << ": " << problem->what;
    EXPECT_NE(problem->what.find(c.what), std::string::npos) << c.name << ": " << problem->what;
  }
}

}  // namespace
}  // namespace tw
