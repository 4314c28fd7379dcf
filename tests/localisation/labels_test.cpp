// Localised labels and the language rows: a picked language reaches every label, shown or
// hidden, and the rows keep one subscription however often the popup opens.
#include <gtest/gtest.h>

#include <array>

#include "support/content_test_support.h"
#include "localisation/item_language_country.h"
#include "localisation/localisation_components.h"
#include "localisation/text_localiser_ui.h"
#include "support/localisation_fixture.h"
#include "platform/content/component_type.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/ui_test_scene.h"

namespace tw {
namespace {

using testing::kSmallTable;

// Gives each test its own folder, store, engine and services, all reading the small table. Labels
// and the popup are built on demand, so a test chooses what exists before the first frame.
class LocalisedLabels : public ::testing::Test {
 protected:
  LocalisedLabels() {
    // The temporary stream closes at the end of this statement, so the table is fully on disk
    // before the services are given its path.
    std::ofstream(dir.path() / "localization.csv", std::ios::binary) << kSmallTable;
    services = testing::StartLocalisationServices(ui.engine, prefs, dir.path() / "localization.csv");
  }

  // Puts the text and its localiser on one object and links them by hand. The object itself is
  // created active, so whether the label starts out enabled depends on the parent passed in.
  TextLocaliserUI* Label(const std::string& name, const std::string& key, GameObject* parent) {
    GameObject* o = ui.engine.CreateObject(name, parent, true);
    auto* text = o->AddComponent<Text>();
    auto* label = o->AddComponent<TextLocaliserUI>();
    label->tmpText = text;
    label->key = key;
    return label;
  }
  static const std::string& TextOf(const TextLocaliserUI* label) { return label->tmpText->text(); }

  /// The language popup: one row per language, stacked down the screen, wired in one batch
  /// as a loaded template would be.
  void BuildPopup() {
    // Rows are added first and get their references afterwards, so the batch stays open until the
    // last row is complete.
    ui.engine.BeginBatch();
    popup = ui.engine.CreateObject("PopupLanguage", ui.root(), true);
    for (CountryCode code : kAllCountryCodes) {
      // The enum value serves as row index, screen slot and stored number alike: EN 0, IDN 1,
      // INDIA 2, BRA 3.
      const int i = static_cast<int>(code);
      // The rows sit at y 600, 300, 0 and -300. At 200 high they leave gaps of 100, so a tap on
      // one row cannot land on its neighbour.
      GameObject* rowObject = ui.Box("Row" + std::to_string(i), popup, {0, 600.0f - 300.0f * i}, {800, 200});
      auto* row = rowObject->AddComponent<ItemLanguageCountry>();
      row->countryCode = code;
      row->btnSelect = rowObject->AddComponent<Button>();
      GameObject* own = ui.engine.CreateObject("Name", rowObject, true);
      row->tmpCountryName = own->AddComponent<Text>();
      // The key is left empty here; the row supplies the one for its own language, which is how
      // the Indonesian row comes to read "Indonesian" under English.
      row->textLocaliserUI = Label("Translate", "", rowObject);
      row->tmpCountryNameTranslate = row->textLocaliserUI->tmpText.get();
      row->imgSlected = ui.Box("Selected", rowObject, {300, 0}, {60, 60}, false)->GetComponent<Image>();
      rows[static_cast<std::size_t>(i)] = row;
    }
    ui.engine.EndBatch();
  }
  // Valid only after BuildPopup, because the array holds null pointers until then. The index is
  // not checked, so the code must be one of the four languages.
  ItemLanguageCountry* Row(CountryCode code) const { return rows[static_cast<std::size_t>(code)]; }
  static bool Marked(const ItemLanguageCountry* row) { return row->imgSlected->gameObject()->activeSelf(); }
  static bool TranslationShown(const ItemLanguageCountry* row) {
    return row->tmpCountryNameTranslate->gameObject()->activeSelf();
  }

  // Members are built in this order and destroyed in reverse: the store needs the folder's path,
  // and the constructor body needs the store and the engine.
  test::TempDir dir;
  PrefsStore prefs{dir.path()};
  UiTestScene ui;
  testing::LocalisationServices services;
  GameObject* popup = nullptr;
  std::array<ItemLanguageCountry*, 4> rows{};
};

// Covers three label states across one change: visible throughout, hidden after it had subscribed,
// and under a parent that was inactive from the start. The tap goes through the row's button, so
// the whole path from press to stored number to label text is exercised.
TEST_F(LocalisedLabels, PickingIndonesianReachesShownHiddenAndNeverShownLabels) {
  TextLocaliserUI* shown = Label("Shown", "play", ui.root());
  TextLocaliserUI* hidden = Label("Hidden", "hello", ui.root());
  GameObject* later = ui.engine.CreateObject("Later", ui.root(), true);
  // Switched off before the label is added below it, so that label is not enabled until after the
  // language has changed.
  later->SetActive(false);
  TextLocaliserUI* neverShown = Label("NeverShown", "play", later);
  BuildPopup();
  ui.Run(2);

  EXPECT_EQ(prefs.GetInt("CurrentLanguage", -1), 0);  // first run
  EXPECT_EQ(TextOf(shown), "Play");
  EXPECT_EQ(TextOf(hidden), "Hello, friend");
  EXPECT_TRUE(Marked(Row(CountryCode::EN)));
  // The row of the current language shows its mark and hides the translated name; the other rows
  // do the opposite.
  EXPECT_FALSE(TranslationShown(Row(CountryCode::EN)));
  EXPECT_FALSE(Marked(Row(CountryCode::IDN)));
  EXPECT_EQ(TextOf(Row(CountryCode::IDN)->textLocaliserUI.get()), "Indonesian");
  EXPECT_EQ(Row(CountryCode::IDN)->tmpCountryName->text(), "Bahasa Indonesia");

  hidden->gameObject()->SetActive(false);
  ui.fingers.Tap(ui.ScreenOf(Row(CountryCode::IDN)->gameObject()));
  ui.RunUntilIdle();

  EXPECT_EQ(prefs.GetInt("CurrentLanguage", -1), 1);
  EXPECT_EQ(TextOf(shown), "Main");
  EXPECT_EQ(TextOf(hidden), "Halo, teman");  // changed while hidden
  later->SetActive(true);
  hidden->gameObject()->SetActive(true);
  ui.Run(1);
  // This label missed the change event, so it has to look its text up in the stored language when
  // it is first enabled.
  EXPECT_EQ(TextOf(neverShown), "Main");
  EXPECT_EQ(TextOf(hidden), "Halo, teman");

  for (CountryCode code : kAllCountryCodes) {
    const ItemLanguageCountry* row = Row(code);
    EXPECT_EQ(Marked(row), code == CountryCode::IDN) << CountryCodeName(code);
    EXPECT_EQ(TranslationShown(row), code != CountryCode::IDN) << CountryCodeName(code);
  }
  // Translated names follow the new language, while each row's own name stays in its own language.
  EXPECT_EQ(TextOf(Row(CountryCode::EN)->textLocaliserUI.get()), "Inggris");
  EXPECT_EQ(TextOf(Row(CountryCode::BRA)->textLocaliserUI.get()), "Portugis");
  EXPECT_EQ(Row(CountryCode::INDIA)->tmpCountryName->text(), "हिन्दी");
  EXPECT_EQ(Row(CountryCode::BRA)->tmpCountryName->text(), "Português");
}

TEST_F(LocalisedLabels, PopupOpenedAndClosedManyTimesKeepsOneSubscriptionPerRow) {
  Label("Title", "play", ui.root());
  BuildPopup();
  ui.Run(1);
  // Taken as a baseline rather than a fixed number, because the title and the translated-name
  // labels listen to the same event. Closing must lower it by the four rows and reopening must
  // restore it exactly, so one leaked subscription already fails the first round.
  const std::size_t open = services.bus->ListenerCount(EventsKey::LANGUAGE_CHANGE);
  for (int i = 0; i < 10; ++i) {
    popup->SetActive(false);
    ui.Run(1);
    // The rows let go; their translated-name labels keep listening while hidden.
    EXPECT_EQ(services.bus->ListenerCount(EventsKey::LANGUAGE_CHANGE), open - rows.size());
    popup->SetActive(true);
    ui.Run(1);
    EXPECT_EQ(services.bus->ListenerCount(EventsKey::LANGUAGE_CHANGE), open);
  }
  for (const ItemLanguageCountry* row : rows) {
    EXPECT_TRUE(row->subscribed());
    // Reopening must not add a second press handler either.
    EXPECT_EQ(row->btnSelect->onClick.listenerCount(), 1);
  }
  // One press is one change, heard once by each row.
  ui.fingers.Tap(ui.ScreenOf(Row(CountryCode::BRA)->gameObject()));
  ui.RunUntilIdle();
  // The 0 comes from the first run and the 3 from the tap on BRA. A doubled press handler would
  // add another 3.
  EXPECT_EQ(services.events->payloads, (std::vector<int>{0, 3}));
}

TEST_F(LocalisedLabels, LabelEnabledBeforeTheBusWaitsForItThenFollowsChanges) {
  // A second engine whose creation pass enables the label before the bus registers.
  Engine engine;
  // Holds back the creation pass, so the label, created first, is enabled ahead of the bus that is
  // added further down.
  engine.BeginBatch();
  GameObject* o = engine.CreateObject("Early");
  o->AddComponent<Text>();
  auto* label = o->AddComponent<TextLocaliserUI>();
  label->key = "play";
  // The first engine's services are still registered; this engine brings its own.
  ui.engine.Destroy(services.bus->gameObject());
  ui.Run(1);
  testing::LocalisationServices own = testing::StartLocalisationServices(engine, prefs, dir.path() / "localization.csv");
  engine.EndBatch();
  // The label found no bus when it was enabled. It must stay unsubscribed without failing, then
  // subscribe and fill in its text during the next frame.
  EXPECT_FALSE(label->subscribed());
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(label->subscribed());
  EXPECT_EQ(label->tmpText->text(), "Play");
  // Lookups go by the stored language, so it is saved before the listeners are told.
  own.localisation->SaveGameChangeLanguage(CountryCode::INDIA);
  own.bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(CountryCode::INDIA));
  // No frame runs in between: the event calls its listeners before InvokeEvent returns.
  EXPECT_EQ(label->tmpText->text(), "खेलें");
}

TEST(LocalisedLabelContent, ComponentsLoadFromContentAndAMissingReferenceIsNamed) {
  ComponentRegistry registry;
  ComponentType<Text>(registry, "Text");
  ComponentType<Image>(registry, "Image");
  ComponentType<Button>(registry, "Button");
  RegisterLocalisationComponents(registry);
  testing::ScratchContent content;
  // References are paths that begin with the template's root name, and "Row" alone means the root
  // object. Two fields point at Row/Translate, and each receives the component of its own type.
  // The label gives no text reference, so loading has to find the Text beside it.
  const std::string row = R"({"name": "Row", "components": [
      {"type": "Image"}, {"type": "Button"},
      {"type": "ItemLanguageCountry", "countryCode": "BRA",
       "tmpCountryName": {"ref": "Row/Name"}, "tmpCountryNameTranslate": {"ref": "Row/Translate"},
       "textLocaliserUI": {"ref": "Row/Translate"}, "imgSlected": {"ref": "Row/Selected"},
       "btnSelect": {"ref": "Row"}}],
    "children": [
      {"name": "Name", "components": [{"type": "Text"}]},
      {"name": "Translate", "components": [{"type": "Text"}, {"type": "TextLocaliserUI", "key": "play"}]},
      {"name": "Selected", "components": [{"type": "Image"}]}]})";
  content.Write("templates/row.json", row);
  std::string broken = row;
  const std::string mark = R"("imgSlected": {"ref": "Row/Selected"},)";
  // The mark must match the row text character for character, because erase throws if find fails.
  // It includes the trailing comma, so the broken template is still valid JSON and lacks only that
  // field.
  broken.erase(broken.find(mark), mark.size());
  content.Write("templates/broken.json", broken);

  TemplateLibrary library(content.root(), registry);
  Engine engine;
  GameObject* instance = library.Load("templates/row.json").Instantiate(engine);
  auto* item = instance->GetComponent<ItemLanguageCountry>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->countryCode, CountryCode::BRA);
  EXPECT_EQ(item->textLocaliserUI->key, "play");
  EXPECT_EQ(item->textLocaliserUI->tmpText.get(), instance->Find("Translate")->GetComponent<Text>());
  try {
    // The error has to come from Load itself, before any instance is made, and its message must
    // name the absent field.
    library.Load("templates/broken.json");
    FAIL() << "a row without its selection mark must not load";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("imgSlected"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tw
