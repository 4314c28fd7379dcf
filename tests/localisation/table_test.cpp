// The text table's format: header separator, commas inside quotes, first row of a key
// winning, blank and short rows, and carriage returns kept in the last column.
#include <gtest/gtest.h>

#include <fstream>

#include "localisation/csv_loader.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

const char* kHeader = "\"KEY\", \"EN\", \"IDN\", \"INDIA\", \"BRA\"\n";

TEST(LocalisationTable, SplitsRowsAtCommasOutsideQuotes) {
  struct Case {
    const char* row;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"btn_next,Next,Lanjut,आगे,Próximo", {"btn_next", "Next", "Lanjut", "आगे", "Próximo"}},
      {"k,\"Wait, what?\",b", {"k", "Wait, what?", "b"}},
      {"k,\"a,b\",\"c,d\"", {"k", "a,b", "c,d"}},
      {"k,,x", {"k", "", "x"}},
      {"", {""}},
      // An odd quote count flips which commas split: the comma before it is "inside".
      {"k,a\",b", {"k,a", "b"}},
      {"k,x\r", {"k", "x\r"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTableRow(c.row), c.fields) << c.row;
}

TEST(LocalisationTable, BuildsEachLanguageFromItsHeaderColumn) {
  CSVLoader csv;
  csv.LoadText(std::string(kHeader) +
               "hello,\"Hello, friend\",\"Halo, teman\",नमस्ते दोस्त,\"Olá, amigo\"\n"
               "\n"
               "hello,Second,Kedua,दूसरा,Segundo\n"
               "short,Only English\n"
               ",empty key,kunci,कुंजी,chave\n");
  const TextMap en = csv.GetDictionaryValues("EN");
  const TextMap idn = csv.GetDictionaryValues("IDN");
  const TextMap india = csv.GetDictionaryValues("INDIA");
  const TextMap bra = csv.GetDictionaryValues("BRA");
  EXPECT_EQ(en.at("hello"), "Hello, friend");  // quotes gone, comma kept, first row wins
  EXPECT_EQ(idn.at("hello"), "Halo, teman");
  EXPECT_EQ(india.at("hello"), "नमस्ते दोस्त");
  EXPECT_EQ(bra.at("hello"), "Olá, amigo");
  EXPECT_EQ(en.at("short"), "Only English");
  EXPECT_FALSE(idn.contains("short"));  // too few fields for that column
  EXPECT_EQ(en.at(""), "empty key");
  EXPECT_FALSE(en.contains("KEY"));      // the header is not a row of texts
  EXPECT_EQ(en.size(), 3u);              // hello, short, and the empty key; blank row skipped
  EXPECT_TRUE(csv.GetDictionaryValues("FR").empty());
}

TEST(LocalisationTable, CrlfRowsKeepTheirCarriageReturn) {
  CSVLoader csv;
  csv.LoadText("\"KEY\", \"EN\", \"IDN\", \"INDIA\", \"BRA\"\r\nyes,Yes,Ya,हाँ,Sim\r\n");
  EXPECT_EQ(csv.GetDictionaryValues("EN").at("yes"), "Yes");
  EXPECT_EQ(csv.GetDictionaryValues("BRA").at("yes"), "Sim\r");  // the header still finds BRA"\r
  EXPECT_EQ(csv.GetAllCountries().back(), "BRA\"\r");
}

TEST(LocalisationTable, HeaderColumnIsTheFirstCellContainingTheName) {
  CSVLoader csv;
  // Without the `", "` separator the header is one cell, so every language reads field 0.
  csv.LoadText("KEY,EN,IDN\nk,v,w\n");
  EXPECT_EQ(csv.GetDictionaryValues("IDN").at("k"), "k");
  csv.LoadText("\"KEY\", \"EN-GB\", \"EN\"\nk,british,plain\n");
  EXPECT_EQ(csv.GetDictionaryValues("EN").at("k"), "british");
}

TEST(LocalisationTable, LoadsFilesAndNamesAMissingOne) {
  test::TempDir dir;
  const auto file = dir.path() / "localization.csv";
  std::ofstream(file, std::ios::binary) << kHeader << "k,one,satu,एक,um";  // no final line feed
  CSVLoader csv;
  csv.LoadCSV(file);
  EXPECT_EQ(csv.lines().size(), 2u);
  EXPECT_EQ(csv.GetDictionaryValues("BRA").at("k"), "um");
  try {
    csv.LoadCSV(dir.path() / "absent.csv");
    FAIL() << "a missing table must not load";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("absent.csv"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tw
