#pragma once
// LocalisedText: what the layers below localisation need of it, a key's text in the
// player's language (the reminders are written when planned, in the language of the day).
#include <string>
#include <string_view>

namespace tw {

/// Lifetime: provided (Provided<LocalisedText>) by the live localisation service.
class LocalisedText {
 public:
  virtual ~LocalisedText() = default;
  virtual std::string GetLocalisedValue(std::string_view key) = 0;
};

}  // namespace tw
