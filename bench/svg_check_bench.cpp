// The check every SVG picture passes when it loads, over every shipped picture: the structure
// alone, and with the gradient forms on top, against rasterising the same pictures small.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/content_path.h"
#include "platform/render/svg_check.h"

namespace {

const std::vector<std::string>& ShippedPictures() {
  static const std::vector<std::string> pictures = [] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tw::ContentRoot() / "sprites")) {
      if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      out.push_back(s.str());
    }
    return out;
  }();
  return pictures;
}

void Count(benchmark::State& state) {
  std::size_t bytes = 0;
  for (const std::string& p : ShippedPictures()) bytes += p.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["pictures"] = static_cast<double>(ShippedPictures().size());
}

void BM_CheckShippedSvgStructure(benchmark::State& state) {
  std::vector<tw::SvgElement> elements;
  for (auto _ : state)
    for (const std::string& p : ShippedPictures()) benchmark::DoNotOptimize(tw::CheckSvgStructure(p, elements));
  Count(state);
}
BENCHMARK(BM_CheckShippedSvgStructure)->Unit(benchmark::kMillisecond);

void BM_CheckShippedSvgWithGradients(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& p : ShippedPictures()) benchmark::DoNotOptimize(tw::CheckSvg(p));
  Count(state);
}
BENCHMARK(BM_CheckShippedSvgWithGradients)->Unit(benchmark::kMillisecond);

// The least a picture costs to draw once: 64 pixels on its longer side.
void BM_RasteriseShippedSvgSmall(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& p : ShippedPictures()) {
      SDL_RWops* rw = SDL_RWFromConstMem(p.data(), static_cast<int>(p.size()));
      SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64);
      SDL_RWclose(rw);
      SDL_FreeSurface(s);
    }
  Count(state);
}
BENCHMARK(BM_RasteriseShippedSvgSmall)->Unit(benchmark::kMillisecond);

}  // namespace
