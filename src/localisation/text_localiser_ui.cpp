/*
 * Shows a key's text on a Text component and redraws it at each language change. Awake settles the
 * target, Start draws it, and the change event goes through ChangeLanguage to ShowLocalisedValue,
 * which asks the service for the stored language's text.
 */
#include "localisation/text_localiser_ui.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "localisation/language_change_listener.h"
#include "localisation/localisation_system.h"
#include "localisation/needed_ref.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace tw {

void TextLocaloserBase::OnInit(const std::string&) {}

// The code is ignored: the lookup reads the stored language, so that must be saved before this is
// called.
void TextLocaloserBase::ChangeLanguage(CountryCode) { ShowLocalisedValue(); }

void TextLocaloserBase::SetKey(std::string newKey) { key = std::move(newKey); }

void TextLocaloserBase::Awake() {
  if (!tmpText) tmpText = gameObject()->GetComponent<Text>();
  NeededRef(tmpText, *this, "tmpText");
}

void TextLocaloserBase::OnEnable() {
  if (subscribed_) return;
  // A disable before the bus came ends this wait; the next enable starts another.
  StartTask(WhenObserverExists([this](Observer& bus) {
    // Checked again after the wait, so a second pending wait cannot add the listener twice.
    if (subscribed_) return;
    bus.AddListener(EventsKey::LANGUAGE_CHANGE, EventCallback::Bind(this, &TextLocaloserBase::OnLanguageChange));
    subscribed_ = true;
  }));
}

// The subscription lasts through disabling until here, so a hidden label keeps its text current
// and OnEnable needs no redraw.
void TextLocaloserBase::OnDestroy() {
  if (!subscribed_) return;
  if (Observer* bus = Observer::Instance())
    bus->RemoveListener(EventsKey::LANGUAGE_CHANGE,
                        EventCallback::Bind(this, &TextLocaloserBase::OnLanguageChange));
  subscribed_ = false;
}

void TextLocaloserBase::ShowLocalisedValue() {
  NeededRef(tmpText, *this, "tmpText").SetText(LocalisationSystem::Get().GetLocalisedValue(key));
}

void TextLocaloserBase::OnLanguageChange(const EventParam& payload) {
  ChangeLanguage(LanguageOfPayload(payload, LocalisationSystem::Get().GetCurrentLanguage()));
}

void TextLocaliserUI::OnInit(const std::string&) { ShowLocalisedValue(); }

void TextLocaliserUI::ChangeLanguage(CountryCode) { ShowLocalisedValue(); }

void TextLocaliserUI::Start() { OnInit(""); }

}  // namespace tw
