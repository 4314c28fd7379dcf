/*
 * Keeps one key-to-text map per language and answers lookups in the language held by the
 * preferences store. Start or the first lookup runs Init, which reads the table, builds the maps
 * and settles a first run's language. SaveGameChangeLanguage records a choice without raising the
 * change event, which is left to its caller, while ReloadTable and DefaultLanguage raise it
 * themselves.
 */
#include "localisation/localisation_system.h"

#include <algorithm>
#include <stdexcept>

#include "game_core/core_services.h"
#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "game_core/provided.h"
#include "platform/content/content_path.h"
#include "platform/prefs/prefs_store.h"

namespace tw {

LocalisationSystem& LocalisationSystem::Get() {
  LocalisationSystem* service = Instance();
  if (!service) throw std::logic_error("no LocalisationSystem service in the scene");
  return *service;
}

PrefsStore& LocalisationSystem::Prefs() const {
  // CoreServices throws, naming what is missing, when the engine has no store attached.
  return prefs_ ? *prefs_ : CoreServices::Prefs(engine());
}

void LocalisationSystem::OnInit() { Provided<LocalisedText>::Set(*this); }
void LocalisationSystem::OnDestroy() { Provided<LocalisedText>::Clear(*this); }
void LocalisationSystem::Start() { Init(); }

void LocalisationSystem::Init() {
  // The first-run event below can make listeners look up text while isInit_ is still false;
  // initRunning_ stops those lookups from loading the table again inside the event.
  if (isInit_ || initRunning_) return;
  initRunning_ = true;
  try {
    csvLoader_.LoadCSV(tableFile_.empty() ? ResolveContentPath(ContentRoot(), kTableResource)
                                          : tableFile_);
    allCountriesTrans_.clear();
    // Maps are added in enum order because MapOf uses the code's number as the index: BRA, 3, must
    // be the fourth.
    for (CountryCode code : kAllCountryCodes)
      allCountriesTrans_.push_back(csvLoader_.GetDictionaryValues(CountryCodeName(code)));
    // Comes after the maps are built, so listeners to the first-run event already find their
    // texts.
    DefaultLanguage();
    currCountryCode_ = GetCurrentLanguage();
  } catch (...) {
    // A failed load is not half-done: the next lookup tries again from the start.
    allCountriesTrans_.clear();
    initRunning_ = false;
    throw;
  }
  initRunning_ = false;
  isInit_ = true;
}

void LocalisationSystem::ReloadTable() {
  if (!isInit_) {
    Init();
    return;
  }
  // Everything is read and checked in locals first; a throw before the moves below leaves the
  // current table and maps untouched.
  CSVLoader loader;
  loader.LoadCSV(tableFile_.empty() ? ResolveContentPath(ContentRoot(), kTableResource) : tableFile_);
  std::vector<TextMap> maps;
  const std::vector<std::string> header = loader.GetAllCountries();
  for (CountryCode code : kAllCountryCodes) {
    // A header mangled by the edit would blank every label of that language without a word.
    const std::string_view name = CountryCodeName(code);
    if (std::none_of(header.begin(), header.end(), [&](const std::string& c) { return c.find(name) != std::string::npos; }))
      throw std::runtime_error("localization.csv: line 1: the header has no column for " + std::string(name));
    maps.push_back(loader.GetDictionaryValues(name));
  }
  csvLoader_ = std::move(loader);
  allCountriesTrans_ = std::move(maps);
  currCountryCode_ = GetCurrentLanguage();
  if (Observer* bus = Observer::Instance())
    bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(currCountryCode_));
}

void LocalisationSystem::EnsureInit() {
  if (!isInit_) Init();
}

const TextMap* LocalisationSystem::MapOf(CountryCode code) const {
  const int index = static_cast<int>(code);
  // A stored number such as 7 is cast to a code without a check, so it is caught here.
  if (index < 0 || index >= static_cast<int>(allCountriesTrans_.size())) return nullptr;
  return &allCountriesTrans_[static_cast<std::size_t>(index)];
}

namespace {
std::string TextOf(const TextMap& map, std::string_view key) {
  auto it = map.find(std::string(key));
  return it == map.end() ? std::string() : it->second;
}
}  // namespace

std::string LocalisationSystem::GetLocalisedValue(std::string_view key) {
  EnsureInit();
  currCountryCode_ = GetCurrentLanguage();
  const TextMap* map = MapOf(currCountryCode_);
  // No map returns the key itself, while a map lacking the key returns an empty string;
  // LocalisedOr has to recognise both.
  return map ? TextOf(*map, key) : std::string(key);
}

std::string LocalisationSystem::GetValueIn(CountryCode code, std::string_view key) {
  EnsureInit();
  const TextMap* map = MapOf(code);
  return map ? TextOf(*map, key) : std::string();
}

CountryCode LocalisationSystem::GetCurrentLanguage() const {
  return static_cast<CountryCode>(Prefs().GetInt(kCurrentLanguageKey, static_cast<int>(CountryCode::EN)));
}

void LocalisationSystem::SaveGameChangeLanguage(CountryCode newLanguage) {
  currCountryCode_ = newLanguage;
  Prefs().SetInt(kCurrentLanguageKey, static_cast<int>(newLanguage));
}

void LocalisationSystem::DefaultLanguage() {
  if (Prefs().HasKey(kCurrentLanguageKey)) return;
  SaveGameChangeLanguage(CountryCode::EN);
  Observer* bus = Observer::Instance();
  if (!bus) throw std::logic_error("no Observer service to raise LANGUAGE_CHANGE on the first run");
  // English and CountryCode::EN are both 0, so listeners that read the payload as a CountryCode
  // get the language just stored.
  bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(Language::English));
}

std::string LocalisedOr(std::string_view key, std::string_view fallback) {
  LocalisationSystem* l = LocalisationSystem::Instance();
  std::string text = l ? l->GetLocalisedValue(key) : std::string();
  // The comparison with the key catches a stored language without a map, but also a text that
  // happens to equal its key.
  return text.empty() || text == key ? std::string(fallback) : text;
}

}  // namespace tw
