#pragma once
// ItemLanguageCountry: one row of the language popup.
#include "game_core/event_callback.h"
#include "localisation/country_code.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Button;
class Image;
class Text;
class TextLocaliserUI;

/// Shows a language's own name, its name in the current language and the selection mark;
/// picking it switches the game's language at once. Listens to "LANGUAGE_CHANGE" and to
/// its button only while enabled, so a popup opened and closed many times keeps one
/// subscription per row.
/// Lifetime: a component; every reference is set in the editor.
class ItemLanguageCountry : public Component {
 public:
  static constexpr const char* ClassName = "ItemLanguageCountry";

  CountryCode countryCode = CountryCode::EN;
  /// The language's name in that language itself.
  Ref<Text> tmpCountryName;
  /// The language's name in the current language; carries `textLocaliserUI`.
  Ref<Text> tmpCountryNameTranslate;
  Ref<TextLocaliserUI> textLocaliserUI;
  Ref<Image> imgSlected;
  Ref<Button> btnSelect;

  /// Marks the row selected when `code` (and the stored language) is its own, and
  /// refreshes both names.
  virtual void ChangeLanguage(CountryCode code);
  /// Stores the row's language and tells every label and row.
  void OnBtnSelectlicked();

  bool subscribed() const { return subscribed_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void OnLanguageChange(const EventParam& payload);
  EventCallback Listener() { return EventCallback::Bind(this, &ItemLanguageCountry::OnLanguageChange); }
  bool subscribed_ = false;
};

}  // namespace tw
