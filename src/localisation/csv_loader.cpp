#include "localisation/csv_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/log/log.h"

namespace tw {

std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos;
       from = at + separator.size())
    parts.emplace_back(text.substr(from, at - from));
  parts.emplace_back(text.substr(from));
  return parts;
}

std::vector<std::string> SplitTableRow(std::string_view row) {
  // A comma splits when the quotes after it, to the end of the row, are even in number.
  // Counting them once up front keeps the row linear; an unbalanced quote therefore
  // shifts which commas split, exactly as the table format defines it.
  std::size_t quotesAfter = static_cast<std::size_t>(std::count(row.begin(), row.end(), '"'));
  std::vector<std::string> fields(1);
  for (char ch : row) {
    if (ch == '"') {
      --quotesAfter;
    } else if (ch == ',' && quotesAfter % 2 == 0) {
      fields.emplace_back();
    } else {
      fields.back().push_back(ch);
    }
  }
  return fields;
}

void CSVLoader::LoadCSV(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the text table " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read the text table " + file.string());
  LoadText(std::move(text).str());
}

void CSVLoader::LoadText(std::string text) {
  csvFile_ = std::move(text);
  lines_ = SplitAt(csvFile_, std::string_view(&lineSeparator, 1));
  loaded_ = true;
}

TextMap CSVLoader::GetDictionaryValues(std::string_view attributeId) const {
  TextMap map;
  if (lines_.empty()) return map;
  const std::vector<std::string> header = SplitAt(lines_[0], fieldSepartor);
  auto column = std::find_if(header.begin(), header.end(), [&](const std::string& cell) {
    return cell.find(attributeId) != std::string::npos;
  });
  if (column == header.end()) return map;
  const std::size_t c = static_cast<std::size_t>(column - header.begin());
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    std::vector<std::string> fields = SplitTableRow(lines_[i]);
    if (fields.size() <= c) continue;
    std::string text = fields[c];  // copied first: the key column may be the one asked for
    map.try_emplace(std::move(fields[0]), std::move(text));
  }
  return map;
}

std::vector<std::string> CSVLoader::GetAllCountries() const {
  log::Info("call get all country: {}", !loaded_);
  if (lines_.empty()) return {};
  return SplitAt(lines_[0], fieldSepartor);
}

}  // namespace tw
