// The text table loader on any bytes: no crash, and a table written back from what was read
// reads the same (parse, write, parse).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "localisation/csv_loader.h"
#include "platform/log/log.h"

namespace {

// Quoting every cell keeps its commas inside it; the parsed texts hold no quotes and no
// line feeds, so nothing else needs escaping.
std::string WriteRow(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) row += ',';
    row += '"' + cells[i] + '"';
  }
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::log::SetEnabled(false);  // the loader says what it does on every call
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tw::fuzz::Require;
  tw::CSVLoader table;
  table.LoadText(std::string(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> columns = table.GetAllCountries();
  Require(!table.lines().empty() && !columns.empty(), "any text has a header row");

  std::string written = table.lines()[0];
  for (std::size_t i = 1; i < table.lines().size(); ++i) {
    const std::vector<std::string> cells = tw::SplitTableRow(table.lines()[i]);
    for (const std::string& cell : cells)
      Require(cell.find('"') == std::string::npos && cell.find('\n') == std::string::npos,
              "a cell holds neither quotes nor line feeds");
    written += '\n' + WriteRow(cells);
  }
  tw::CSVLoader again;
  again.LoadText(written);
  Require(again.GetAllCountries() == columns, "the header reads the same");
  // Every header cell is a column a language could ask for; an empty name matches the first.
  std::vector<std::string> asked = columns;
  asked.emplace_back();
  for (const std::string& column : asked)
    Require(again.GetDictionaryValues(column) == table.GetDictionaryValues(column),
            "every column reads the same after writing it back");
  return 0;
}
