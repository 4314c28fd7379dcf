#include "app/workbench/level_sources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/workbench/catalogue_file.h"
#include "game_core/tips_config.h"
#include "localisation/localisation_system.h"
#include "platform/content/template.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/render/sprite.h"

namespace tw::app {

namespace {

namespace fs = std::filesystem;

class Gatherer {
 public:
  explicit Gatherer(const fs::path& root) : root_(root) {}

  /// `follow`: also what the file names, when it is a template.
  void Add(const std::string& contentPath, bool follow = true) {
    if (std::find(files_.begin(), files_.end(), contentPath) != files_.end()) return;
    files_.push_back(contentPath);
    if (follow && contentPath.ends_with(".json")) Walk(contentPath);
  }
  std::vector<std::string> take() { return std::move(files_); }

 private:
  // Every string of the file that names a content file is a file the template is built
  // from: the loader accepts content paths only where a field takes an asset or a template.
  void Walk(const std::string& contentPath) {
    std::ifstream in(Resolve(contentPath), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false,
                                                     /*ignore_comments=*/true);
    if (doc.is_discarded()) return;
    Visit(doc);
  }

  void Visit(const nlohmann::json& v) {
    if (v.is_object() || v.is_array()) {
      for (const auto& child : v) Visit(child);
    } else if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (NamesAFile(s)) Add(s);
    }
  }

  bool NamesAFile(const std::string& s) const {
    if (s.find('/') == std::string::npos || s.find('.') == std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(Resolve(s), ec);
  }

  fs::path Resolve(const std::string& contentPath) const {
    try {
      return ResolveContentPath(root_, contentPath);
    } catch (const ContentError&) {
      return {};
    }
  }

  const fs::path& root_;
  std::vector<std::string> files_;
};

}  // namespace

std::vector<std::string> LevelSources(const fs::path& root, const Template& level, const TipConfigData* tip) {
  Gatherer files(root);
  for (const std::string& file : level.sources()) files.Add(file);
  // The catalogue names every level and screen: only its own edits (the level's entry, its
  // tip) concern this level.
  files.Add(kCatalogueFile, /*follow=*/false);
  files.Add(std::string(LocalisationSystem::kTableResource));
  if (tip) {
    if (tip->sprTip) {
      std::error_code ec;
      const fs::path relative = fs::relative(tip->sprTip->path(), root, ec);
      if (!ec && !relative.empty()) files.Add(relative.generic_string());
    }
    if (tip->transTip)
      for (const std::string& file : tip->transTip->sources()) files.Add(file);
  }
  return files.take();
}

}  // namespace tw::app
