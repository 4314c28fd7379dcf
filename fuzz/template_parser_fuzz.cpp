// The content loader on any file: a template or scene is parsed against the game's whole
// component registry, inside a copy of the real content folder so that references to other
// templates and to assets resolve as they do in the game. A bad file is a ContentError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_components.h"
#include "app/paint_stripes.h"
#include "fuzz_support.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/log/log.h"
#include "platform/platform_setup.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInput = "fuzz/input.json";

const fs::path& ContentCopy() {
  static const fs::path root = [] {
    const fs::path copy = tw::fuzz::ScratchDir() / "content";
    fs::create_directories(copy);
    // Sounds and fonts are never read by the parser; templates, scenes and sprites are.
    for (const char* folder : {"templates", "scenes", "levels", "sprites", "dogrescue", "config"}) {
      std::error_code ec;
      if (fs::exists(fs::path(TW_SOURCE_CONTENT_DIR) / folder, ec))
        fs::copy(fs::path(TW_SOURCE_CONTENT_DIR) / folder, copy / folder, fs::copy_options::recursive);
    }
    fs::create_directories(copy / "fuzz");
    return copy;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::ComponentRegistry& registry = tw::ComponentRegistry::Default();
  tw::RegisterPlatformComponents(registry);
  tw::app::RegisterGameComponents(registry);
  tw::app::RegisterSampleComponents(registry);
  ContentCopy();
  tw::log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ContentCopy() / kInput, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tw::fuzz::Require(static_cast<bool>(out), "the input file can be written");
  }
  // A fresh library each time: the cache would otherwise answer the same path from memory.
  tw::TemplateLibrary library(ContentCopy(), tw::ComponentRegistry::Default());
  try {
    const tw::TemplateHandle scene = library.LoadScene(kInput);
    tw::fuzz::Require(scene->rootCount() >= 0 && static_cast<std::size_t>(scene->rootCount()) <=
                                                     scene->objects().size(),
                      "a scene has no more roots than objects");
    for (const auto& object : scene->objects())
      tw::fuzz::Require(object.parent < static_cast<int>(scene->objects().size()),
                        "a parent is an object of the file");
    for (const auto& component : scene->components())
      tw::fuzz::Require(component.type && component.object >= 0 &&
                            component.object < static_cast<int>(scene->objects().size()),
                        "a component has a type and sits on an object of the file");
    // The same text as a template: one root, else a ContentError.
    tw::TemplateLibrary again(ContentCopy(), tw::ComponentRegistry::Default());
    try {
      again.Load(kInput);
      tw::fuzz::Require(scene->rootCount() == 1, "only a file of one root object loads as a template");
    } catch (const tw::ContentError&) {
      tw::fuzz::Require(scene->rootCount() != 1, "a scene of one root loads as a template too");
    }
  } catch (const tw::ContentError&) {
  }
  return 0;
}
