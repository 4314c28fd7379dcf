// The shipped text table: its format, every key in all four languages, and Hindi that
// actually draws.
#include <gtest/gtest.h>

#include <set>

#include "localisation/text_localiser_ui.h"
#include "support/localisation_fixture.h"
#include "platform/content/content_path.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

// One matching byte pair anywhere is enough, so text that mixes Latin and Hindi passes. The bound
// i + 1 < s.size() keeps the second read inside the string, and an empty or one-byte string
// returns false. The casts are needed because plain char may be signed, and 0xE0 would then
// compare as a negative number.
bool HasDevanagari(const std::string& s) {
  // U+0900-U+097F are E0 A4 xx and E0 A5 xx in UTF-8.
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xE0 &&
        (static_cast<unsigned char>(s[i + 1]) == 0xA4 || static_cast<unsigned char>(s[i + 1]) == 0xA5))
      return true;
  return false;
}

TEST(ShippedTextTable, EveryKeyHasAllFourLanguages) {
  CSVLoader csv;
  csv.LoadCSV(ResolveContentPath(ContentRoot(), "localization.csv"));
  // Fatal, because the next check indexes lines()[0].
  ASSERT_FALSE(csv.lines().empty());
  EXPECT_EQ(csv.lines()[0], "\"KEY\", \"EN\", \"IDN\", \"INDIA\", \"BRA\"");
  EXPECT_EQ(csv.csvFile().find('\r'), std::string::npos) << "the table is written with line feeds only";

  std::set<std::string> keys;
  for (std::size_t i = 1; i < csv.lines().size(); ++i) {
    // A blank row would split into one empty field and fail the count of five.
    if (csv.lines()[i].empty()) continue;
    const std::vector<std::string> fields = SplitTableRow(csv.lines()[i]);
    // Fatal as well, since fields[3] is read below.
    ASSERT_EQ(fields.size(), 5u) << "row " << i << ": " << csv.lines()[i];
    for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << "row " << i << ": " << csv.lines()[i];
    // insert reports false in second for a repeated key. The loader lets the first row win, so a
    // later row's texts would never be seen.
    EXPECT_TRUE(keys.insert(fields[0]).second) << "key used twice: " << fields[0];
    if (fields[0] != "game_title") {  // the name stays in Latin letters everywhere
      EXPECT_TRUE(HasDevanagari(fields[3])) << fields[0] << " in Hindi: " << fields[3];
    }
  }

  const char* needed[] = {"level", "main_campain", "save_them_all", "color_erase", "language_EN", "language_IDN",
                          "language_INDIA", "language_BRA", "savant", "tap_to_play", "btn_next", "btn_close",
                          "tip_main_1", "tip_main_2", "congrats_main_1", "congrats_main_2",
                          "toast_ads_not_ready", "toast_no_internet", "no_internet_message"};
  for (const char* key : needed) EXPECT_TRUE(keys.contains(key)) << key;
  // With no repeated key and no short row, each language map holds one entry per key. A language
  // name the header lacks would give an empty map and fail here.
  for (CountryCode code : kAllCountryCodes)
    EXPECT_EQ(csv.GetDictionaryValues(CountryCodeName(code)).size(), keys.size()) << CountryCodeName(code);
}

TEST(ShippedTextTable, AHindiLabelDraws) {
  test::TempDir dir;
  PrefsStore prefs(dir.path());
  // Stored before the services start, so the load is not a first run, which would store English.
  prefs.SetInt("CurrentLanguage", static_cast<int>(CountryCode::INDIA));
  UiTestScene ui{540, 960};
  std::string error;
  std::unique_ptr<SurfaceRenderDevice> device = CreateSurfaceRenderDevice(540, 960, &error);
  ASSERT_TRUE(device) << error;
  RenderSystem::Of(ui.engine).SetDevice(device.get());
  testing::StartLocalisationServices(ui.engine, prefs, {});

  GameObject* o = ui.engine.CreateObject("TapToPlay", ui.root(), true);
  o->rectTransform()->SetSizeDelta({900, 200});
  auto* text = o->AddComponent<Text>();
  text->SetColor(Color::Black());
  o->AddComponent<TextLocaliserUI>()->key = "tap_to_play";
  ui.Run(2);

  EXPECT_EQ(text->text(), "खेलने के लिए टैप करें");
  // The string check alone would pass even if no glyph were drawn, so this one counts drawn
  // pixels.
  EXPECT_GT(text->inkPixels(), 200);
  // The device is declared after ui and so is destroyed first; the engine must let go of the
  // pointer before that.
  RenderSystem::Of(ui.engine).SetDevice(nullptr);
}

}  // namespace
}  // namespace tw
