#pragma once
// LocalisationSystem: the text table per language and the language the player chose.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/data_key.h"
#include "game_core/localised_text.h"
#include "game_core/singleton.h"
#include "localisation/country_code.h"
#include "localisation/csv_loader.h"

namespace tw {

class PrefsStore;

/// Lifetime: a Singleton service; main thread only. The table loads once per run (at Start
/// or at the first lookup, whichever comes first); the language is re-read from the
/// preferences store at every lookup, so whoever writes "CurrentLanguage" is obeyed at once.
/// It reads the engine's preferences store (CoreServices) unless SetPrefs names another,
/// which must then outlive the service.
class LocalisationSystem : public Singleton<LocalisationSystem>, public LocalisedText {
 public:
  static constexpr const char* ClassName = "LocalisationSystem";
  static constexpr std::string_view kCurrentLanguageKey = DataKey::CurrentLanguage;
  /// The "localization" text resource, as a content path.
  static constexpr std::string_view kTableResource = "localization.csv";

  /// The registered service; throws std::logic_error when the scene has none, so a label
  /// that needs it names what is missing instead of showing nothing.
  static LocalisationSystem& Get();

  /// Null goes back to the engine's store.
  void SetPrefs(PrefsStore* prefs) { prefs_ = prefs; }
  /// The table file to read instead of the content's one (tests, tools).
  void SetTableFile(std::filesystem::path file) { tableFile_ = std::move(file); }

  /// Loads the table and settles the first-run language; does nothing after the first call
  /// or while it runs (a first-run listener's lookup uses the maps built so far).
  void Init();
  /// Reads the table again, as edited while the game runs, and raises "LANGUAGE_CHANGE" for
  /// the current language so that every label shows the new text. A table that cannot be
  /// read throws, and the one loaded before stays.
  void ReloadTable();
  /// The key's text in the current language: empty for a key the language lacks, the key
  /// itself when the stored language has no map (a number outside 0-3).
  std::string GetLocalisedValue(std::string_view key) override;
  /// The key's text in one language's map, empty when missing; loads the table if needed.
  std::string GetValueIn(CountryCode code, std::string_view key);
  /// The stored "CurrentLanguage", or EN when it is absent.
  CountryCode GetCurrentLanguage() const;
  void SaveGameChangeLanguage(CountryCode newLanguage);
  /// On the first run (no stored language): store EN and raise "LANGUAGE_CHANGE" with
  /// Language::English.
  void DefaultLanguage();

  CountryCode currCountryCode() const { return currCountryCode_; }
  bool isInit() const { return isInit_; }
  const CSVLoader& csvLoader() const { return csvLoader_; }
  const std::vector<TextMap>& allCountriesTrans() const { return allCountriesTrans_; }

  void OnInit() override;
  void OnDestroy() override;
  void Start() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  PrefsStore& Prefs() const;
  void EnsureInit();
  // The language's map, or null for a code without one.
  const TextMap* MapOf(CountryCode code) const;

  PrefsStore* prefs_ = nullptr;
  std::filesystem::path tableFile_;
  CSVLoader csvLoader_;
  std::vector<TextMap> allCountriesTrans_;
  CountryCode currCountryCode_ = CountryCode::EN;
  bool isInit_ = false;
  bool initRunning_ = false;
};

/// The player's text for `key` from the registered service, or `fallback` when there is
/// none to give (no service, no text for the key, a stored language without a map). For
/// words the game shows outside its screens' labels: toasts, the video's card.
std::string LocalisedOr(std::string_view key, std::string_view fallback);

}  // namespace tw
