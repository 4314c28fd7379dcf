/*
 * Builds scenes from content files through the engine's TemplateLibrary, at once or through a
 * SceneEntry's callbacks. The prepare step only fills the library's cache, so a later build finds
 * the file already parsed.
 */
#include "platform/content/scene_file.h"

#include "platform/content/content_error.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace tw {

GameObject* LoadSceneFile(Engine& engine, std::string_view contentPath) {
  return TemplateLibrary::Of(engine).LoadScene(contentPath)->Instantiate(engine);
}

SceneEntry SceneFromFile(Engine& engine, std::string name, std::string contentPath) {
  SceneEntry entry;
  entry.name = std::move(name);
  // Captures the engine by reference, so it must outlive the entry; the path is copied.
  entry.build = [&engine, contentPath](Scene&) {
    try {
      LoadSceneFile(engine, contentPath);
    } catch (const ContentError& e) {
      log::Error("{}", e.what());
    }
  };
  entry.prepare = [&engine, contentPath] {
    try {
      TemplateLibrary::Of(engine).LoadScene(contentPath);
    } catch (const ContentError&) {
      // Reported by the build step, which meets the same error.
    }
  };
  return entry;
}

}  // namespace tw
