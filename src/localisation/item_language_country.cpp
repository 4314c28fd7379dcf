/*
 * Keeps one language row in step with the game's language. Start and each change event lead to
 * ChangeLanguage, which redraws the mark and both names; a click stores the row's language and
 * raises that same event, so the clicked row refreshes through its own subscription. Enabling and
 * disabling pair the listeners, with the event one added once the bus exists.
 */
#include "localisation/item_language_country.h"

#include <string>

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "localisation/language_change_listener.h"
#include "localisation/localisation_system.h"
#include "localisation/needed_ref.h"
#include "localisation/text_localiser_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

void ItemLanguageCountry::Start() { ChangeLanguage(LocalisationSystem::Get().GetCurrentLanguage()); }

void ItemLanguageCountry::OnEnable() {
  NeededRef(btnSelect, *this, "btnSelect").onClick.AddListener(this, &ItemLanguageCountry::OnBtnSelectlicked);
  StartTask(WhenObserverExists([this](Observer& bus) {
    bus.AddListener(EventsKey::LANGUAGE_CHANGE, Listener());
    subscribed_ = true;
  }));
}

void ItemLanguageCountry::OnDisable() {
  if (Button* button = btnSelect.get()) button->onClick.RemoveListener(this, &ItemLanguageCountry::OnBtnSelectlicked);
  // Still false when the row was disabled before the bus appeared, so there is nothing to remove.
  if (!subscribed_) return;
  if (Observer* bus = Observer::Instance()) bus->RemoveListener(EventsKey::LANGUAGE_CHANGE, Listener());
  subscribed_ = false;
}

void ItemLanguageCountry::ChangeLanguage(CountryCode code) {
  LocalisationSystem& localisation = LocalisationSystem::Get();
  GameObject* mark = NeededRef(imgSlected, *this, "imgSlected").gameObject();
  mark->SetActive(code == countryCode);
  NeededRef(tmpCountryNameTranslate, *this, "tmpCountryNameTranslate").gameObject()->SetActive(code != countryCode);

  // The BRA row uses "language_BRA" twice: looked up in the current language for the translated
  // name, and in BRA's map for its own name.
  const std::string key = "language_" + std::string(CountryCodeName(countryCode));
  TextLocaliserUI& translated = NeededRef(textLocaliserUI, *this, "textLocaliserUI");
  translated.SetKey(key);
  // Refreshed here rather than at the label's next event: the label may have started
  // before this row gave it its key, and would show nothing until the language changed.
  translated.ChangeLanguage(code);

  NeededRef(tmpCountryName, *this, "tmpCountryName").SetText(localisation.GetValueIn(countryCode, key));
  // The stored language has the last word, re-read by the translated label's lookup just above:
  // called with BRA while EN is stored, the EN row still ends up marked.
  mark->SetActive(localisation.currCountryCode() == countryCode);
}

void ItemLanguageCountry::OnBtnSelectlicked() {
  // Stored before the event goes out, because labels look their text up in the stored language and
  // would otherwise redraw the old one.
  LocalisationSystem::Get().SaveGameChangeLanguage(countryCode);
  Observer* bus = Observer::Instance();
  if (!bus) throw std::logic_error("no Observer service to raise LANGUAGE_CHANGE");
  bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(countryCode));
}

void ItemLanguageCountry::OnLanguageChange(const EventParam& payload) {
  ChangeLanguage(LanguageOfPayload(payload, LocalisationSystem::Get().GetCurrentLanguage()));
}

}  // namespace tw
