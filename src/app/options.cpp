/*
 * Turns the words of the command line into one Options value or one error message. A single pass
 * from left to right fills the fields, with small helpers that refuse half-read numbers.
 * Combinations that do not go together are checked only after the pass, so the order of those
 * options does not matter. Names of scenes, levels and files are stored as given and nothing is
 * opened here. An option given twice keeps its last value.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace tw::app {

// Returns a string literal, valid for the whole run and not to be freed. The raw text is printed
// as laid out, line breaks and spaces included, and it is kept by hand: a new branch in
// ParseOptions needs its own entry here.
const char* UsageText() {
  return R"(Usage: trickywits [options]
       trickywits prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY
       trickywits notifications [--data-dir DIR] allow | deny | list | cancel-all

Options:
  --help                    show this text
  --version                 print the version
  --headless                run without a window or sound device
  --frames N                quit after N frames
  --data-dir DIR            keep progress and settings in DIR
  --scene NAME              start in the named scene
  --screenshot FILE.png     render the first frame into FILE.png and quit
  --scenario FILE.json      play a scripted scenario (with --headless)
  --monkey SEED             play at random from SEED for --frames N frames (headless),
                            checking the game after every frame; the first fault found
                            is printed with the seed and frame, and the exit status is 1
  --verify-content          load every scene and template, fail on the first error
  --first-frame-file PATH   create PATH once the first frame is on screen
  --size WxH                the game view in pixels (headless and screenshots; 1080x1920)
  --content-dir DIR         read the game's content from DIR instead of content/

The level workbench:
  --level MODE/N            open level N of MODE (main, save, erase, dogrescue) in its
                            in-game screen, on a fresh temporary store unless --data-dir
  --watch                   with --level: rebuild the level when a file it is built from
                            changes, and show on screen why one does not load
  --contact-sheet DIR       render the first frame of every level, headless, into DIR:
                            one grid per mode and one picture per level
  --lang EN|IDN|INDIA|BRA   the language of --level, --contact-sheet and --scenario
                            (default EN; a scenario that stores a language keeps its own)
  --from-notification       the game was started from a reminder: clears the shown ones

prefs: look at and edit the stored progress and settings (default folder
$XDG_DATA_HOME/trickywits, else ~/.local/share/trickywits). list prints key<TAB>value
lines; set stores an integer when VALUE is one (like -12), else the text.

notifications: the planned reminders. allow and deny turn reminders on and off as the
home screen's bell does; list prints id<TAB>time<TAB>channel<TAB>text lines; cancel-all
forgets every planned reminder and stops its timer.
)";
}

namespace {
// Succeeds only when from_chars consumed the whole text, so "12px", "" and "+5" fail, as does a
// number too large for int. A minus sign is accepted, which leaves range checks to the caller.
// After "12px" `out` holds 12 although the result is false.
bool ParseWhole(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}
// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. Each side must lie in 1..16384. The outputs may be half written on failure,
// which is harmless because ParseOptions then returns no Options at all.
bool ParseSize(std::string_view s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(s.substr(0, x), w) && ParseWhole(s.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the value of option `a` and moves the loop's own index past it, so
    // the value is not read again as an option. The word is taken whatever it looks like, which
    // lets "--frames -3" reach the number check and its clearer message.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Help and version only set flags and the pass goes on, so a wrong word later on the line
    // still turns the whole line down.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verify-content") {
      o.verifyContent = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--level") {
      if (!value(o.level)) return std::nullopt;
    } else if (a == "--contact-sheet") {
      if (!value(o.contactSheet)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
      // The comparison is exact, so "en" is refused. An absent --lang leaves the field empty.
      if (o.lang != "EN" && o.lang != "IDN" && o.lang != "INDIA" && o.lang != "BRA") {
        error = "--lang is one of EN, IDN, INDIA and BRA, not '" + o.lang + "'";
        return std::nullopt;
      }
    } else if (a == "--from-notification") {
      o.fromNotification = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
      // from_chars reads "-3" happily, so the sign is tested separately. Keeping negatives out
      // also keeps the default -1 free to mean "not given", which the --monkey check below relies
      // on.
      if (ec != std::errc{} || end != v.data() + v.size() || o.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return std::nullopt;
    } else if (a == "--monkey") {
      if (!value(v)) return std::nullopt;
      // An unsigned target makes from_chars refuse a minus sign, and 4294967296 comes back as out
      // of range.
      std::uint32_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc{} || end != v.data() + v.size()) {
        error = "--monkey needs a seed, a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      // Seed 0 is valid, so the optional records that a seed was given, whatever its value.
      o.monkey = seed;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, like 540x960, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--first-frame-file") {
      if (!value(o.firstFrameFile)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Frames still at -1 means no --frames was seen; an explicit 0 passes.
  if (o.monkey && o.frames < 0) {
    error = "--monkey needs --frames N: how long to play";
    return std::nullopt;
  }
  // Tests whether the optional is filled, not its number, so seed 0 is checked too.
  if (o.monkey && (!o.scenario.empty() || !o.level.empty())) {
    error = "--monkey chooses its own steps; it goes with neither --scenario nor --level";
    return std::nullopt;
  }
  if (o.watch && o.level.empty()) {
    error = "--watch needs --level MODE/N: it watches the files of one level";
    return std::nullopt;
  }
  if (!o.level.empty() && (!o.scene.empty() || !o.scenario.empty() || !o.contactSheet.empty())) {
    error = "--level opens one level; it goes with neither --scene, --scenario nor --contact-sheet";
    return std::nullopt;
  }
  return o;
}

}  // namespace tw::app
