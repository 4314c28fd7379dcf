// The localisation service: first run, lookups in the stored language and their fallbacks.
#include <gtest/gtest.h>

#include "game_core/core_services.h"
#include "support/localisation_fixture.h"
#include "platform/services/remote_config.h"

namespace tw {
namespace {

class LocalisationService : public testing::LocalisationFixture {};

TEST_F(LocalisationService, FirstRunStoresEnglishAndTellsListenersOnce) {
  StartServices();
  EXPECT_FALSE(prefs->HasKey("CurrentLanguage"));
  Frames(1);  // the service's Start loads the table
  ASSERT_TRUE(localisation->isInit());
  EXPECT_EQ(prefs->GetInt("CurrentLanguage", -1), 0);
  EXPECT_EQ(events->payloads, std::vector<int>{0});
  // The listener's lookup ran inside the load and used the maps already built.
  EXPECT_EQ(events->lookupInside, "Hello, friend");
  EXPECT_EQ(localisation->allCountriesTrans().size(), 4u);

  localisation->Init();
  EXPECT_EQ(localisation->GetLocalisedValue("play"), "Play");
  Frames(2);
  EXPECT_EQ(events->payloads.size(), 1u);

  prefs->SetInt("CurrentLanguage", 3);
  Restart();
  EXPECT_EQ(localisation->GetLocalisedValue("play"), "Jogar");  // the first lookup loads it
  EXPECT_TRUE(events->payloads.empty());                       // not a first run any more
  EXPECT_EQ(prefs->GetInt("CurrentLanguage", -1), 3);
}

TEST_F(LocalisationService, LookupReadsTheStoredLanguageEveryTime) {
  StartServices();
  struct Case {
    int stored;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {0, "hello", "Hello, friend"},
      {1, "hello", "Halo, teman"},
      {2, "hello", "नमस्ते दोस्त"},
      {3, "hello", "Olá, amigo"},
      {1, "missing_key", ""},   // a key the language lacks shows nothing
      {1, "only_en", ""},       // a row too short for the column
      {0, "only_en", "English only"},
      {7, "hello", "hello"},    // a language with no map gives the key back
      {-1, "play", "play"},
  };
  for (const Case& c : cases) {
    prefs->SetInt("CurrentLanguage", c.stored);
    EXPECT_EQ(localisation->GetLocalisedValue(c.key), c.expected) << c.stored << " " << c.key;
    EXPECT_EQ(static_cast<int>(localisation->currCountryCode()), c.stored);
  }
  // A text under the key reads as English, and is no first run: nothing is overwritten.
  prefs->SetString("CurrentLanguage", "pt-BR");
  EXPECT_EQ(localisation->GetLocalisedValue("play"), "Play");
  EXPECT_EQ(prefs->GetString("CurrentLanguage"), "pt-BR");
}

TEST_F(LocalisationService, ChangingLanguageStoresItAndOwnNamesComeFromEachMap) {
  StartServices();
  localisation->SaveGameChangeLanguage(CountryCode::INDIA);
  EXPECT_EQ(prefs->GetInt("CurrentLanguage", -1), 2);
  EXPECT_EQ(localisation->GetLocalisedValue("language_BRA"), "पुर्तगाली");
  EXPECT_EQ(localisation->GetValueIn(CountryCode::BRA, "language_BRA"), "Português");
  EXPECT_EQ(localisation->GetValueIn(CountryCode::IDN, "only_en"), "");
  EXPECT_EQ(localisation->GetValueIn(static_cast<CountryCode>(9), "play"), "");
  EXPECT_TRUE(events->payloads.empty());  // a language was stored before the table loaded
}

TEST_F(LocalisationService, MissingPiecesAreNamed) {
  EXPECT_THROW(LocalisationSystem::Get(), std::logic_error);

  StartServices();
  localisation->SetTableFile(dir.path() / "nowhere.csv");
  try {
    localisation->GetLocalisedValue("play");
    FAIL() << "a missing table must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere.csv"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(localisation->isInit());
  localisation->SetTableFile(tableFile);  // the next lookup loads from the start
  EXPECT_EQ(localisation->GetLocalisedValue("play"), "Play");

  localisation->SetPrefs(nullptr);  // no store of its own, and the engine has none
  EXPECT_THROW(localisation->GetLocalisedValue("play"), std::logic_error);
  test::TempDir other;
  auto engineStore = std::make_unique<PrefsStore>(other.path());
  engineStore->SetInt("CurrentLanguage", 1);
  CoreServices::Attach(*engine, std::move(engineStore));
  EXPECT_EQ(localisation->GetLocalisedValue("play"), "Main");  // the engine's store now
}

TEST_F(LocalisationService, ASecondServiceRemovesItselfAndTheFirstKeepsItsTable) {
  StartServices();
  Frames(1);
  GameObject* copy = engine->CreateObject("MoreServices");
  copy->AddComponent<LocalisationSystem>();
  Frames(1);
  EXPECT_EQ(LocalisationSystem::Instance(), localisation);
  EXPECT_TRUE(localisation->isInit());
  EXPECT_EQ(engine->FindObjectsOfType<LocalisationSystem>().size(), 1u);
}

}  // namespace
}  // namespace tw
