#pragma once
// The monkey: a long headless run of random but plausible play that checks the game's
// invariants after every frame and stops at the first one broken.
#include <cstdint>
#include <iosfwd>

namespace tw::app {

/// Plays `frames` frames from `seed`. Writes a one-line JSON summary to `out`; on a broken
/// invariant writes the seed, the frame and what broke to `err` with the run's last output
/// lines, and returns 1 (2 when the game could not start the run at all).
int RunMonkey(std::uint32_t seed, std::int64_t frames, std::ostream& out, std::ostream& err);

}  // namespace tw::app
