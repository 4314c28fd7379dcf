/*
 * Keeps one process-wide list of sinks and calls them in the order they were added.
 */
#include "platform/os/event_tap.h"

#include <algorithm>

namespace tw {

namespace {
struct Sinks {
  std::vector<std::pair<int, GameEventSink>> list;
  int nextId = 1;
};
Sinks& sinks() {
  static Sinks s;
  return s;
}
}  // namespace

void EmitGameEvent(std::string_view name, const EventFields& fields) {
  // A sink may remove itself while it runs.
  const auto snapshot = sinks().list;
  for (const auto& [id, sink] : snapshot) sink(name, fields);
}

bool GameEventsTapped() { return !sinks().list.empty(); }

int AddGameEventSink(GameEventSink sink) {
  // Ids count up from 1 and are not handed out again on removal, so a stale id removes nothing.
  const int id = sinks().nextId++;
  sinks().list.emplace_back(id, std::move(sink));
  return id;
}

void RemoveGameEventSink(int id) {
  std::erase_if(sinks().list, [id](const auto& e) { return e.first == id; });
}

}  // namespace tw
