#pragma once
// An engine with the event bus and the localisation service over a real preferences
// store, reading a small table written to a temp folder (or the shipped one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "localisation/localisation_system.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace tw::testing {

inline const char* kSmallTable =
    "\"KEY\", \"EN\", \"IDN\", \"INDIA\", \"BRA\"\n"
    "hello,\"Hello, friend\",\"Halo, teman\",नमस्ते दोस्त,\"Olá, amigo\"\n"
    "play,Play,Main,खेलें,Jogar\n"
    "language_EN,English,Inggris,अंग्रेज़ी,Inglês\n"
    "language_IDN,Indonesian,Bahasa Indonesia,इंडोनेशियाई,Indonésio\n"
    "language_INDIA,Hindi,Hindi,हिन्दी,Híndi\n"
    "language_BRA,Portuguese,Portugis,पुर्तगाली,Português\n"
    "only_en,English only\n";

/// Records every "LANGUAGE_CHANGE" payload, and what a lookup gave inside the first one.
struct LanguageEvents : Component {
  std::vector<int> payloads;
  std::string lookupInside;
  void OnLanguage(const EventParam& p) {
    payloads.push_back(ParamAs<int>(p) ? *ParamAs<int>(p) : -100);
    if (payloads.size() == 1) lookupInside = LocalisationSystem::Get().GetLocalisedValue("hello");
  }
};

/// The services as a scene's creation pass makes them, over `prefs`; an empty table file
/// reads the shipped table.
struct LocalisationServices {
  Observer* bus = nullptr;
  LanguageEvents* events = nullptr;
  LocalisationSystem* localisation = nullptr;
};
inline LocalisationServices StartLocalisationServices(Engine& engine, PrefsStore& prefs,
                                                      const std::filesystem::path& tableFile) {
  LocalisationServices s;
  GameObject* services = engine.CreateObject("Services");
  s.bus = services->AddComponent<Observer>();
  s.events = services->AddComponent<LanguageEvents>();
  s.bus->AddListener(EventsKey::LANGUAGE_CHANGE, EventCallback::Bind(s.events, &LanguageEvents::OnLanguage));
  s.localisation = services->AddComponent<LocalisationSystem>();
  s.localisation->SetPrefs(&prefs);
  if (!tableFile.empty()) s.localisation->SetTableFile(tableFile);
  return s;
}

class LocalisationFixture : public ::testing::Test {
 protected:
  LocalisationFixture() : prefs(std::make_unique<PrefsStore>(dir.path())) {
    tableFile = dir.path() / "localization.csv";
    WriteTable(kSmallTable);
  }

  void WriteTable(const std::string& text) const { std::ofstream(tableFile, std::ios::binary) << text; }

  void StartServices() {
    LocalisationServices s = StartLocalisationServices(*engine, *prefs, tableFile);
    bus = s.bus;
    events = s.events;
    localisation = s.localisation;
  }
  /// A new run: a fresh engine over the same store.
  void Restart() {
    engine = std::make_unique<Engine>();
    StartServices();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }

  test::TempDir dir;
  std::filesystem::path tableFile;
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Observer* bus = nullptr;
  LanguageEvents* events = nullptr;
  LocalisationSystem* localisation = nullptr;
};

}  // namespace tw::testing
