#pragma once
// CSVLoader: reads the text table, one row per key and one column per language.
//
// Rows end at a line feed (a carriage return before it stays in the row). The header's
// cells are separated by `", "`, so it is written `"KEY", "EN", "IDN", "INDIA", "BRA"`.
// Data rows split at every comma followed by an even number of double quotes up to the
// end of the row (a comma outside quotes); then every double quote is dropped, so a text
// may hold commas but never quotes.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

/// One language's texts by key.
using TextMap = std::unordered_map<std::string, std::string>;

/// Lifetime: owned by the localisation service; holds the table it last loaded.
class CSVLoader {
 public:
  static constexpr char lineSeparator = '\n';
  static constexpr std::string_view fieldSepartor = "\", \"";
  /// Kept for whoever writes tables; parsing drops every quote rather than unquoting.
  static constexpr char surround = '"';

  /// Reads the table file (the "localization" resource). Throws std::runtime_error naming
  /// the file when it cannot be read, so a game never shows blank labels for no reason.
  void LoadCSV(const std::filesystem::path& file);
  /// Takes the table's text directly (a table built in memory, or already read).
  void LoadText(std::string text);

  /// The texts of the first header column whose name contains `attributeId`; empty when
  /// no column matches. The first row of a key wins; rows too short for the column are
  /// skipped.
  TextMap GetDictionaryValues(std::string_view attributeId) const;
  /// The header's cells, as split at the header separator.
  std::vector<std::string> GetAllCountries() const;

  const std::string& csvFile() const { return csvFile_; }
  const std::vector<std::string>& lines() const { return lines_; }
  bool loaded() const { return loaded_; }

 private:
  std::string csvFile_;
  std::vector<std::string> lines_;
  bool loaded_ = false;
};

/// Splits a data row at its commas outside quotes and strips every double quote.
std::vector<std::string> SplitTableRow(std::string_view row);
/// Splits `text` at every occurrence of `separator` (an empty text gives one empty part).
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator);

}  // namespace tw
