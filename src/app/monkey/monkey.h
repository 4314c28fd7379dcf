#pragma once
// The monkey: a long headless run of random but plausible play that checks the game's
// invariants after every frame and stops at the first one broken.
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace tw {
class Engine;
class PrefsStore;
}  // namespace tw

namespace tw::app {

/// Plays `frames` frames from `seed`. Writes a one-line JSON summary to `out`; on a broken
/// invariant writes the seed, the frame and what broke to `err` with the run's last output
/// lines, and returns 1 (2 when the game could not start the run at all).
/// `meddle`, for tests, reaches into the game after each frame, before the checks.
using MonkeyMeddle = std::function<void(Engine&, PrefsStore&, std::int64_t frame)>;
int RunMonkey(std::uint32_t seed, std::int64_t frames, std::ostream& out, std::ostream& err,
              const MonkeyMeddle& meddle = {});

}  // namespace tw::app
