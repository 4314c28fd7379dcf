#pragma once
// The engine log: levels, one global off switch and pluggable sinks (tests capture lines).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::log {

enum class Level { Debug, Info, Warning, Error };
const char* LevelName(Level level);

/// Writes one line to every sink. While the log is switched off only errors go out,
/// so a player still sees why something failed.
void Write(Level level, std::string_view text);

/// The game's data layer switches the log off at start, as a shipped game would.
void SetEnabled(bool enabled);
bool Enabled();
/// Lines below this level are dropped (default Info).
void SetMinLevel(Level level);

using Sink = std::function<void(Level, std::string_view)>;
/// Returns an id for RemoveSink. The console sink is always there unless muted.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Mutes the console (stderr) sink; the other sinks still receive lines.
void SetConsole(bool on);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Collects every line written while it lives; for tests. Mutes the console meanwhile.
class Capture {
 public:
  struct Line { Level level; std::string text; };
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<Line> lines_;
  int id_;
  bool consoleWas_;
};

}  // namespace tw::log
