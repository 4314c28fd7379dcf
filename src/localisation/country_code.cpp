/*
 * Translates language codes to names and stored numbers to codes, with an empty name or nullopt
 * for numbers outside the enum.
 */
#include "localisation/country_code.h"

#include <ostream>

namespace tw {

std::string_view CountryCodeName(CountryCode code) {
  switch (code) {
    case CountryCode::EN: return "EN";
    case CountryCode::IDN: return "IDN";
    case CountryCode::INDIA: return "INDIA";
    case CountryCode::BRA: return "BRA";
  }
  return {};
}

std::optional<CountryCode> CountryCodeFromNumber(int number) {
  // Relies on the enum running from 0 without gaps: 3 gives BRA, 4 gives nullopt.
  if (number < 0 || number >= static_cast<int>(kAllCountryCodes.size())) return std::nullopt;
  return static_cast<CountryCode>(number);
}

std::ostream& operator<<(std::ostream& os, CountryCode code) { return os << CountryCodeName(code); }

}  // namespace tw
