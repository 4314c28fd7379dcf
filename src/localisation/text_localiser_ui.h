#pragma once
// Localised labels: a text label that shows its key's text in the current language.
#include <string>

#include "game_core/event_callback.h"
#include "localisation/country_code.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Text;

/// Base of localised labels. Once first enabled it listens to "LANGUAGE_CHANGE" until it is
/// destroyed, hidden or not, so a label that was off while the language changed shows the
/// new language when it comes back.
/// Lifetime: a component; `tmpText` is the Text on the same object unless set.
class TextLocaloserBase : public Component {
 public:
  Ref<Text> tmpText;
  /// The localisation key, set in the editor or by SetKey.
  std::string key;
  /// Kept for content that sets it; nothing reads it.
  std::string value;

  virtual void OnInit(const std::string& value);
  /// Shows the key's text in the current language (the code is what the event carried).
  virtual void ChangeLanguage(CountryCode code);
  /// Stores the key; the label shows it at its next refresh.
  virtual void SetKey(std::string newKey);

  bool subscribed() const { return subscribed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  void ShowLocalisedValue();

 private:
  void OnLanguageChange(const EventParam& payload);
  bool subscribed_ = false;
};

/// The label component of the screens and popups: shows its text at Start and at every
/// language change.
class TextLocaliserUI : public TextLocaloserBase {
 public:
  static constexpr const char* ClassName = "TextLocaliserUI";

  void OnInit(const std::string& value) override;
  void ChangeLanguage(CountryCode code) override;
  void Start() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
