#pragma once
// The content files one level is built from, so that an edit to any of them can be seen.
#include <filesystem>
#include <string>
#include <vector>

namespace tw {
struct TipConfigData;
}

namespace tw::app {

/// The level's template, every file it names (sprites, sounds, the templates it places and
/// theirs in turn), the catalogue scene, the text table, and its tip's picture or animated
/// tip with what that names. Content paths, each once, the template first. A file that does
/// not parse (being mended) is listed without what it names.
std::vector<std::string> LevelSources(const std::filesystem::path& root, const std::string& levelTemplate,
                                      const TipConfigData* tip);

}  // namespace tw::app
