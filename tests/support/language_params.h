#pragma once
// Tests run once per language the game ships: the four codes, printed by name in the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "localisation/country_code.h"

namespace tw {

/// The test library prints a parameter through this; without it a code shows as raw bytes.
inline void PrintTo(CountryCode code, std::ostream* os) { *os << CountryCodeName(code); }

namespace test {

inline auto EveryLanguage() {
  return ::testing::Values(CountryCode::EN, CountryCode::IDN, CountryCode::INDIA, CountryCode::BRA);
}

inline std::string LanguageName(const ::testing::TestParamInfo<CountryCode>& info) {
  return std::string(CountryCodeName(info.param));
}

}  // namespace test
}  // namespace tw
