// The device services the game reads: the local clock, app lifecycle listeners, seeded
// random numbers, and the game event tap.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/os/device.h"
#include "platform/os/event_tap.h"

namespace tw {
namespace {

TEST(LocalTimeText, ParsesWhatScenariosWriteAndRefusesTheRest) {
  EXPECT_EQ(FormatLocalTime(ParseLocalTime("2026-12-23T10:00:00").value()), "2026-12-23T10:00:00");
  // Seconds may be left out and count as zero. 2024 is a leap year, so 29 February is accepted
  // here and refused for 2025 below.
  EXPECT_EQ(FormatLocalTime(ParseLocalTime("2024-02-29T23:59").value()), "2024-02-29T23:59:00");
  for (const char* bad : {"", "2026-02-30T10:00:00", "2025-02-29T10:00", "2026-12-23 10:00:00",
                          "2026-12-23T24:00:00", "2026-12-23T10:00:0x", "2026-1-23T10:00:00"})
    EXPECT_FALSE(ParseLocalTime(bad)) << bad;
}

TEST(ScriptedClock, MovesOnWithItsSourceAndJumpsWhenSet) {
  double seconds = 5;
  // The source already reads 5, yet the clock starts exactly at the given time: only what the
  // source gains afterwards counts.
  ScriptedClock clock(ParseLocalTime("2026-12-31T23:59:59").value(), [&] { return seconds; });
  EXPECT_EQ(FormatLocalTime(clock.Now()), "2026-12-31T23:59:59");
  // This reaches half a second past midnight. The text shows whole seconds, so it reads 00:00:00
  // of the new year.
  seconds += 1.5;
  EXPECT_EQ(FormatLocalTime(clock.Now()), "2027-01-01T00:00:00");
  // Setting the clock starts counting afresh. Had the earlier 1.5 seconds carried over, the result
  // would be 08:01:01 and not 08:01:00.
  clock.Set(ParseLocalTime("2027-06-01T08:00").value());
  seconds += 60;
  EXPECT_EQ(FormatLocalTime(clock.Now()), "2027-06-01T08:01:00");
}

TEST(AppLifecycle, ListenersOfAGoneOwnerAreDroppedAndOneMayRemoveAnother) {
  Engine engine;
  AppLifecycle& life = Device::Of(engine).lifecycle();
  GameObject* owner = engine.CreateObject("owner");
  std::vector<std::string> calls;
  // Captured by reference because the first listener is added before the second one's id exists.
  // It is filled in before anything is raised.
  int second = 0;
  life.Add(AppLifecycle::Kind::Pause, [&](bool p) {
    calls.push_back(p ? "first paused" : "first resumed");
    // Runs in the middle of a raise, and the removed listener must be skipped in that same round,
    // so "second" never appears in calls. On the next raise the id is already gone and removing it
    // again does nothing.
    life.Remove(second);
  });
  second = life.Add(AppLifecycle::Kind::Pause, [&](bool) { calls.push_back("second"); });
  life.Add(AppLifecycle::Kind::Pause, [&](bool) { calls.push_back("owned"); }, owner);
  life.Add(AppLifecycle::Kind::Quit, [&](bool) { calls.push_back("quit"); });
  life.RaisePause(true);
  EXPECT_TRUE(life.paused());
  engine.Destroy(owner);
  engine.Frame(0.1f);
  life.RaisePause(false);
  life.RaiseQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first paused", "owned", "first resumed", "quit"}));
}

TEST(DeviceRandom, TheSameSeedGivesTheSameNumbersWithinTheirRanges) {
  Random a(7), b(7);
  for (int i = 0; i < 200; ++i) {
    // The integer range leaves out its upper end, giving 2, 3 or 4, while the float check below
    // allows both ends. Both generators must draw in the same order to stay in step.
    const int n = a.Range(2, 5);
    EXPECT_EQ(n, b.Range(2, 5));
    EXPECT_TRUE(n >= 2 && n < 5) << n;
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_TRUE(f >= -1 && f <= 1) << f;
  }
  // An empty range gives back its lower end.
  EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(GameEventTap, SinksGetEveryEventUntilRemoved) {
  // Sinks are shared by the whole process, so this holds only if earlier tests removed theirs.
  EXPECT_FALSE(GameEventsTapped());
  EmitGameEvent("toast", {{"text", "nobody hears this"}});
  std::vector<std::string> seen;
  const int id = AddGameEventSink([&](std::string_view name, const EventFields& fields) {
    seen.push_back(std::string(name) + ":" + std::get<std::string>(fields.at(0).second.value));
  });
  EXPECT_TRUE(GameEventsTapped());
  EmitGameEvent("open_url", {{"url", "https://example.invalid/x"}});
  // The sink refers to the local vector, so it must be removed before the test returns.
  RemoveGameEventSink(id);
  EmitGameEvent("toast", {{"text", "gone"}});
  EXPECT_EQ(seen, (std::vector<std::string>{"open_url:https://example.invalid/x"}));
}

}  // namespace
}  // namespace tw
