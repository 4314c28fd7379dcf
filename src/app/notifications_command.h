#pragma once
// `trickywits notifications ...`: the planned reminders from a shell, for players and
// support; and `trickywits notify ID`, which a reminder's timer runs to show it.
#include <iosfwd>
#include <string>
#include <vector>

namespace tw::app {

/// Runs `notifications [--data-dir DIR] allow | deny | list | cancel-all`; `args` are the
/// words after "notifications". Returns 0 done, 1 the store or a tool failed, 2 the command
/// line is wrong.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Runs `notify [--data-dir DIR] ID`: shows the planned reminder ID on the desktop and, if
/// the player presses it, starts the game with --from-notification. Returns 0 shown (or
/// reminders are off), 1 no such reminder or the desktop failed, 2 the command line is wrong.
int RunNotifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::app
