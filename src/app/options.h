#pragma once
// Command-line options of the trickywits binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = -1;  // quit after this many frames; -1 runs until the player quits
  std::string dataDir;
  std::string screenshot;
  std::string scene;
  std::string scenario;
  std::optional<std::uint32_t> monkey;  // --monkey SEED: random play checked every frame
  std::string firstFrameFile;
  int width = 0, height = 0;  // --size: the game view in pixels; 0 keeps the default
  bool verifyContent = false;
  std::string contentDir;  // read content from here instead of the default folder
  std::string level;       // --level MODE/N, checked against the catalogue at start
  bool watch = false;      // with --level: rebuild the level when its files change
  std::string contactSheet;  // --contact-sheet DIR
  std::string lang;        // EN, IDN, INDIA or BRA: the language a fresh store starts in
  bool fromNotification = false;  // started by pressing a shown reminder
};

/// Parses argv (without argv[0]); on a bad option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace tw::app
