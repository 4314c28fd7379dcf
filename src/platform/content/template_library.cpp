/*
 * Loads content files and caches one Template per content path, so repeated loads share it. Load,
 * LoadScene and LoadPlaced all go through LoadFile, and differ in the rules they add about roots
 * and cycles. Parsing one file can load others through the same library, so parsing_ is the stack
 * of files in progress, and parsedThisLoad_ lists what to drop if the outermost load fails.
 */
#include "platform/content/template_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template.h"
#include "platform/content/template_parser.h"
#include "platform/core/engine.h"

namespace tw {

namespace {

struct LibrarySystem : EngineSystem {
  LibrarySystem() : library(ContentRoot()) {}
  TemplateLibrary library;
};

std::string ReadFile(const std::filesystem::path& file, const std::string& contentPath) {
  std::error_code ec;
  // The error_code overload does not throw, so a failed lookup also ends as a ContentError naming
  // the content path.
  if (!std::filesystem::is_regular_file(file, ec))
    throw ContentError({.file = contentPath}, "file not found in the content folder");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw ContentError({.file = contentPath}, "file cannot be read");
  return std::move(text).str();
}

}  // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path root)
    : TemplateLibrary(std::move(root), ComponentRegistry::Default()) {}

// Shared with every handle, so a live handle keeps all the templates alive, even after the library
// is gone.
struct TemplateLibrary::Store {
  std::unordered_map<std::string, std::unique_ptr<Template>> templates;
};

TemplateLibrary::TemplateLibrary(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry), store_(std::make_shared<Store>()) {}

std::size_t TemplateLibrary::cachedCount() const { return store_->templates.size(); }

TemplateLibrary::~TemplateLibrary() = default;

TemplateLibrary& TemplateLibrary::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<LibrarySystem>()) return s->library;
  return engine.AddSystem(std::make_unique<LibrarySystem>())->library;
}

TemplateHandle TemplateLibrary::Load(std::string_view contentPath) {
  TemplateHandle handle = LoadFile(contentPath);
  if (handle->rootCount() != 1)
    throw ContentError({.file = std::string(contentPath)},
                       "a template has exactly one root object, this file has " +
                           std::to_string(handle->rootCount()));
  return handle;
}

// Scenes may have any number of roots, so the count is not checked.
TemplateHandle TemplateLibrary::LoadScene(std::string_view contentPath) { return LoadFile(contentPath); }

TemplateHandle TemplateLibrary::LoadFile(std::string_view contentPath) {
  const std::string key(contentPath);
  auto& templates = store_->templates;
  // A file being parsed further up the stack is returned as it is: templates may refer to
  // each other (or to themselves), and the parse in progress completes the handle.
  if (auto it = templates.find(key); it != templates.end())
    return TemplateHandle(std::shared_ptr<const Template>(store_, it->second.get()));

  const auto file = ResolveContentPath(root_, contentPath);
  // Entered before parsing, so a nested load of the same path finds it. The slot points at the
  // heap object and stays valid while nested loads grow the map.
  Template* slot = templates.emplace(key, std::make_unique<Template>()).first->second.get();
  parsedThisLoad_.push_back(key);
  parsing_.push_back(key);
  try {
    const std::string text = ReadFile(file, key);
    const JsonDocument doc = JsonDocument::Parse(text, key);
    detail::DocumentParser(*this, key, *slot).Parse(doc.root());
  } catch (...) {
    parsing_.pop_back();
    // Only the outermost load cleans up, since files parsed on the way may refer to the one that
    // failed. If a loads b and b loads a broken c, all three are erased; templates cached by
    // earlier loads stay.
    if (parsing_.empty()) {
      for (const auto& k : parsedThisLoad_) templates.erase(k);
      parsedThisLoad_.clear();
    }
    throw;
  }
  parsing_.pop_back();
  if (parsing_.empty()) parsedThisLoad_.clear();
  // Points at the template but shares ownership of the whole store.
  return TemplateHandle(std::shared_ptr<const Template>(store_, slot));
}

TemplateHandle TemplateLibrary::LoadPlaced(std::string_view contentPath, const ContentPlacement& placement) {
  // LoadFile would hand back an unfinished template here, which a field can refer to but a
  // placement cannot use. The chain starts at the repeated file: with a, b, c in progress, placing
  // b reports "b -> c -> b".
  if (auto it = std::find(parsing_.begin(), parsing_.end(), contentPath); it != parsing_.end()) {
    std::string chain;
    for (; it != parsing_.end(); ++it) chain += *it + " -> ";
    throw ContentError({.file = placement.file, .object = placement.object, .field = "template"},
                       "placement cycle: " + chain + std::string(contentPath) +
                           " (a template cannot be placed inside itself)");
  }
  try {
    return Load(contentPath);
  } catch (const ContentError& e) {
    throw e.PlacedAt(placement);
  }
}

}  // namespace tw
