#pragma once
// Reading text out of SQLite rows, shared by the stores that keep their data in SQLite.
// Include only from .cpp files that already talk to SQLite.
#include <sqlite3.h>

#include <cstddef>
#include <string>

namespace tw {

/// A text column as a string with its exact length (embedded zero bytes kept); "" for NULL.
inline std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace tw
