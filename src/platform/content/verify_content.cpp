/*
 * Checks a content tree by loading it: the JSON files of four folders go through one
 * TemplateLibrary, those under scenes as scenes and the rest as templates. A ContentError thrown
 * by a load is caught per file and added to the report, so one broken file does not hide the next.
 * A root that is not a directory ends the check with a single error.
 */
#include "platform/content/verify_content.h"

#include <algorithm>
#include <string>

#include "platform/content/component_registry.h"
#include "platform/content/template_library.h"

namespace tw {

ContentReport VerifyContent(const std::filesystem::path& root) {
  return VerifyContent(root, ComponentRegistry::Default());
}

ContentReport VerifyContent(const std::filesystem::path& root, const ComponentRegistry& registry) {
  ContentReport report;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    report.errors.emplace_back(ContentLocation{.file = root.string()}, "the content folder does not exist");
    return report;
  }
  TemplateLibrary library(root, registry);
  for (const char* folder : {"scenes", "templates", "levels", "dogrescue"}) {
    const bool scenes = std::string_view(folder) == "scenes";
    std::vector<std::string> paths;
    const auto dir = root / folder;
    // An absent folder is no error; its files simply add nothing to the count.
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // "1.solution.json" beside "1.json" is a scenario that plays the template, not content.
      if (it->is_regular_file(ec) && it->path().extension() == ".json" && !it->path().stem().has_extension())
        paths.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (ec) {
      // Paths gathered before the listing failed are still loaded below.
      report.errors.emplace_back(ContentLocation{.file = folder}, "cannot list the folder: " + ec.message());
      ec.clear();
    }
    // Directory iteration has no specified order; sorting keeps reports comparable between runs.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      ++report.files;
      try {
        if (scenes)
          library.LoadScene(path);
        else
          library.Load(path);
      } catch (const ContentError& e) {
        report.errors.push_back(e);
      }
    }
  }
  return report;
}

}  // namespace tw
