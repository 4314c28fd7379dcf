#include "localisation/localisation_components.h"

#include "localisation/item_language_country.h"
#include "localisation/localisation_system.h"
#include "localisation/text_localiser_ui.h"
#include "platform/content/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

void RegisterLocalisationComponents(ComponentRegistry& registry) {
  DefineEnumNames<CountryCode>({{"EN", CountryCode::EN},
                                {"IDN", CountryCode::IDN},
                                {"INDIA", CountryCode::INDIA},
                                {"BRA", CountryCode::BRA}});

  // The store and the table file are wired by the game's start-up, not by content.
  ComponentType<LocalisationSystem>(registry, LocalisationSystem::ClassName);

  ComponentType<TextLocaliserUI>(registry, TextLocaliserUI::ClassName)
      // The Text on the same object when left out; a label without one fails on creation.
      .Optional("tmpText", &TextLocaliserUI::tmpText)
      .Field("key", &TextLocaliserUI::key)
      .Field("value", &TextLocaliserUI::value);

  ComponentType<ItemLanguageCountry>(registry, ItemLanguageCountry::ClassName)
      .Required("countryCode", &ItemLanguageCountry::countryCode)
      .Field("tmpCountryName", &ItemLanguageCountry::tmpCountryName)
      .Field("tmpCountryNameTranslate", &ItemLanguageCountry::tmpCountryNameTranslate)
      .Field("textLocaliserUI", &ItemLanguageCountry::textLocaliserUI)
      .Field("imgSlected", &ItemLanguageCountry::imgSlected)
      .Field("btnSelect", &ItemLanguageCountry::btnSelect);
}

}  // namespace tw
