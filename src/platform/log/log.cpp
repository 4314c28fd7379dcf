/*
 * Filters each line, prints it to stderr through spdlog and hands it to the registered sinks. All
 * settings and the sink list live in one State guarded by its mutex, which is not recursive, so
 * code holding it must not call the public functions that lock it. Capture is built on the same
 * sink list and console switch, and puts the console setting back when it ends.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace tw::log {
namespace {

struct State {
  std::mutex mutex;
  bool enabled = true;
  bool console = true;
  Level minLevel = Level::Info;
  int nextId = 1;
  std::vector<std::pair<int, Sink>> sinks;
  std::shared_ptr<spdlog::logger> stderrLogger;
};

// Built on first use, so logging works even from another file's static initialiser.
State& state() {
  static State s;
  return s;
}

// Call with the mutex held: the logger is created on demand, and spdlog throws if the same name is
// registered twice.
spdlog::logger& consoleLogger(State& s) {
  if (!s.stderrLogger) {
    s.stderrLogger = spdlog::stderr_color_mt("trickywits");
    s.stderrLogger->set_pattern("[%l] %v");
    // Lets every level through spdlog, whose own default would drop debug lines; minLevel does the
    // filtering instead.
    s.stderrLogger->set_level(spdlog::level::trace);
  }
  return *s.stderrLogger;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

void Write(Level level, std::string_view text) {
  State& s = state();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minLevel) return;
    if (!s.enabled && level != Level::Error) return;
    // The text is passed as an argument, not as the format, so braces in it print as they are.
    if (s.console) consoleLogger(s).log(toSpd(level), "{}", text);
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that one may log or remove itself.
  for (auto& sink : sinks) sink(level, text);
}

void SetEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().enabled = enabled;
}

bool Enabled() {
  std::lock_guard lock(state().mutex);
  return state().enabled;
}

void SetMinLevel(Level level) {
  std::lock_guard lock(state().mutex);
  state().minLevel = level;
}

int AddSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  // Ids count up and are not reused after removal, so removing an id twice leaves later sinks
  // alone.
  int id = state().nextId++;
  state().sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(state().mutex);
  auto& v = state().sinks;
  v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

void SetConsole(bool on) {
  std::lock_guard lock(state().mutex);
  state().console = on;
}

Capture::Capture() {
  {
    std::lock_guard lock(state().mutex);
    consoleWas_ = state().console;
    state().console = false;
  }
  // AddSink locks the same mutex, so the block above must have released it first. The sink holds
  // `this`, which is why a Capture cannot be copied and must unregister before its lines go away.
  id_ = AddSink([this](Level l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}

Capture::~Capture() {
  RemoveSink(id_);
  SetConsole(consoleWas_);
}

// Case-sensitive search within single lines; a fragment split over two lines is not found.
bool Capture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace tw::log
