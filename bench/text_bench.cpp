// Text layout and drawing costs: a cold label, best fit, and a label redrawn from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/text/font_library.h"
#include "platform/text/text_cache.h"
#include "platform/text/text_render.h"

namespace {

// The tip mixes Devanagari and Latin words with colour and bold tags, so a single layout has to
// deal with two scripts, two weights and markup.
const char* kTip =
    "अपनी उंगली से रेखा खींचें ताकि लड़की को <color=red>मधुमक्खियों</color> से बचाया जा सके। "
    "Draw a line with your finger so the <b>bees</b> cannot reach the girl.";

// Each benchmark builds its own Fonts before its timed loop, so font set-up is not measured and a
// style changed for best fit does not reach the other runs.
struct Fonts {
  tw::FontLibrary library;
  tw::TextStyle style;
  Fonts() {
    const std::filesystem::path dir = std::filesystem::path(TW_SOURCE_CONTENT_DIR) / "fonts";
    style.family = library.AddFamily("sans", {dir / "NotoSans-Regular.ttf", dir / "NotoSansDevanagari-Regular.ttf"},
                                     {dir / "NotoSans-Bold.ttf", dir / "NotoSansDevanagari-Bold.ttf"});
    style.size = 40;
    style.horizontal = tw::HorizontalAlign::Centre;
  }
};

void BM_TextLayoutTip(benchmark::State& state) {
  Fonts f;
  for (auto _ : state) benchmark::DoNotOptimize(tw::LayoutText(kTip, f.style, 900, 400));
}
BENCHMARK(BM_TextLayoutTip)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutTipBestFit(benchmark::State& state) {
  Fonts f;
  f.style.bestFit = true;
  f.style.minSize = 10;
  f.style.maxSize = 90;
  // The box is 300 high, not 400 as in the plain layout run, so the two timings differ by the box
  // as well as by best fit.
  for (auto _ : state) benchmark::DoNotOptimize(tw::LayoutText(kTip, f.style, 900, 300));
}
BENCHMARK(BM_TextLayoutTipBestFit)->Unit(benchmark::kMicrosecond);

void BM_TextRenderTip(benchmark::State& state) {
  Fonts f;
  const tw::TextLayout layout = tw::LayoutText(kTip, f.style, 900, 400);
  tw::RenderText(layout);  // glyph rasters warm, as on any frame after the first
  for (auto _ : state) benchmark::DoNotOptimize(tw::RenderText(layout));
}
BENCHMARK(BM_TextRenderTip)->Unit(benchmark::kMicrosecond);

void BM_TextCachedLabelRedraw(benchmark::State& state) {
  Fonts f;
  tw::TextCache cache;
  // This call fills the cache before timing starts. The loop must repeat the same text, style and
  // box, or it would no longer measure a redraw.
  cache.Render(kTip, f.style, 900, 400);
  for (auto _ : state) benchmark::DoNotOptimize(cache.Render(kTip, f.style, 900, 400));
}
BENCHMARK(BM_TextCachedLabelRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
