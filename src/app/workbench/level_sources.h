#pragma once
// The content files one level is built from, so that an edit to any of them can be seen.
#include <filesystem>
#include <string>
#include <vector>

namespace tw {
class Template;
struct TipConfigData;
}

namespace tw::app {

/// The files the level's template was built from (itself and the templates it places), every
/// file those name (sprites, sounds, templates a field names and what they name in turn), the
/// catalogue scene, the text table, and its tip's picture or animated tip with what that names.
/// Content paths, each once, the level's template first. A file that does not parse (being
/// mended) is listed without what it names.
std::vector<std::string> LevelSources(const std::filesystem::path& root, const Template& level,
                                      const TipConfigData* tip);

}  // namespace tw::app
