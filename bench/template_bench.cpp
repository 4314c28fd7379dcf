// Building instances of a 200-object template (parsed once), and parsing it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/content/component_type.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

struct Spin : tw::Component {
  float speed = 0;
  tw::Vec3 axis{};
  tw::Color tint{};
  std::string label;
};

struct Wire : tw::Component {
  tw::Ref<tw::GameObject> group;
  tw::Ref<Spin> spin;
  std::vector<tw::Ref<tw::GameObject>> peers;
};

// 1 root, an anchor and 9 groups of 1 + 21 items: 200 objects, each item with a Spin
// and a Wire whose references reach its group, its neighbour and the root.
std::string TemplateText() {
  std::string groups;
  for (int g = 0; g < 9; ++g) {
    std::string kids;
    // Each item refers to the one before it, and (i + 20) % 21 wraps the first round to the last:
    // I5 gives 4, I0 gives 20. I0 thus names an object that comes later in the text.
    for (int i = 0; i < 21; ++i)
      kids += fmt::format(R"({}{{"name": "I{}", "transform": {{"position": [1, 2], "rotation": 30, "scale": 2}},
          "components": [
            {{"type": "Spin", "speed": 1.5, "axis": [0, 0, 1], "tint": "#ff8800", "label": "item"}},
            {{"type": "Wire", "group": {{"ref": "Root/G{}"}}, "spin": {{"ref": "Root/G{}/I{}"}},
              "peers": [{{"ref": "Root"}}, {{"ref": "Root/G{}/I{}"}}]}}]}})",
                          i ? "," : "", i, g, g, (i + 20) % 21, g, (i + 20) % 21);
    groups += fmt::format(R"(, {{"name": "G{}", "children": [{}]}})", g, kids);
  }
  return fmt::format(R"({{"name": "Root", "children": [{{"name": "Anchor"}}{}]}})", groups);
}

// Holds the registry and the folder a TemplateLibrary is built from, so declare it before the
// library, which is then destroyed first. The process id in the folder's name keeps two processes
// running at once apart.
class Fixture {
 public:
  Fixture()
      : root_(std::filesystem::temp_directory_path() / ("tw-template-bench-" + std::to_string(::getpid()))) {
    // The names registered here and for Wire must match the "type" values and the keys that
    // TemplateText writes.
    tw::ComponentType<Spin>(registry, "Spin")
        .Field("speed", &Spin::speed)
        .Field("axis", &Spin::axis)
        .Field("tint", &Spin::tint)
        .Field("label", &Spin::label);
    tw::ComponentType<Wire>(registry, "Wire")
        .Field("group", &Wire::group)
        .Field("spin", &Wire::spin)
        .Field("peers", &Wire::peers);
    std::filesystem::create_directories(root_ / "templates");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // library reads it.
    std::ofstream(root_ / "templates/big.json") << TemplateText();
  }
  ~Fixture() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }
  tw::ComponentRegistry registry;

 private:
  std::filesystem::path root_;
};

void BM_InstantiateTemplate200Objects(benchmark::State& state) {
  Fixture fixture;
  tw::TemplateLibrary library(fixture.root(), fixture.registry);
  const tw::TemplateHandle big = library.Load("templates/big.json");
  // The sum is 1 + 1 + 9 * 22 = 200. After SkipWithError the loop below runs no pass, so a
  // template of another size is not timed under this name.
  if (big->objects().size() != 200) state.SkipWithError("the template does not hold 200 objects");
  tw::Engine engine;
  for (auto _ : state) {
    tw::GameObject* root = big.Instantiate(engine);
    benchmark::DoNotOptimize(root);
    engine.Destroy(root);  // outside a frame: gone at once, so memory stays flat
  }
  state.SetItemsProcessed(state.iterations() * 200);
  // Every root was destroyed in the loop, so a figure that grows with the iterations would mean
  // instances are left behind.
  state.counters["live_components"] = static_cast<double>(engine.allComponents().size());
}
BENCHMARK(BM_InstantiateTemplate200Objects)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate200Objects(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    // A new library each pass keeps Load from answering with an earlier parse; building and
    // dropping the library is timed as well.
    tw::TemplateLibrary library(fixture.root(), fixture.registry);
    benchmark::DoNotOptimize(library.Load("templates/big.json"));
  }
}
BENCHMARK(BM_ParseTemplate200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
