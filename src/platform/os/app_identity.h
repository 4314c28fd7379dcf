#pragma once
// The application's name as players see it: window title, reminder titles.
namespace tw {

inline constexpr const char* kProductName = "Tricky Wits";

}  // namespace tw
