#pragma once
// The game's languages: their codes, their column names in the text table.
#include <array>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tw {

/// The value is the index of the language's text map and the number stored under
/// "CurrentLanguage"; the name is the language's column in the text table.
enum class CountryCode { EN = 0, IDN = 1, INDIA = 2, BRA = 3 };

/// The same languages by their own names. Only the first-run language event carries one;
/// listeners read it as a CountryCode number.
enum class Language { English = 0, Indonesian = 1, India = 2, Brazil = 3 };

inline constexpr std::array<CountryCode, 4> kAllCountryCodes{CountryCode::EN, CountryCode::IDN,
                                                            CountryCode::INDIA, CountryCode::BRA};

/// "EN", "IDN", "INDIA" or "BRA"; empty for a number outside the four.
std::string_view CountryCodeName(CountryCode code);
/// The code whose number this is, or nullopt outside 0-3 (a store edited by hand).
std::optional<CountryCode> CountryCodeFromNumber(int number);
/// Writes the code's name (logs, test names).
std::ostream& operator<<(std::ostream& os, CountryCode code);

}  // namespace tw
