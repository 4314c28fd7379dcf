#pragma once
// `trickywits prefs ...`: look at and edit the preferences store from a shell, for support.
#include <iosfwd>
#include <string>
#include <vector>

namespace tw::app {

/// Runs `prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY`; `args` are the
/// words after "prefs". Returns the exit code: 0 done, 1 no such key or the store failed,
/// 2 the command line is wrong.
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::app
