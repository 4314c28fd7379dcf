#pragma once
// Tests run once per language the game ships: the four codes, named in the log.
#include <gtest/gtest.h>

#include <string>

#include "localisation/country_code.h"

namespace tw {

namespace test {

inline auto EveryLanguage() {
  return ::testing::Values(CountryCode::EN, CountryCode::IDN, CountryCode::INDIA, CountryCode::BRA);
}

inline std::string LanguageName(const ::testing::TestParamInfo<CountryCode>& info) {
  return std::string(CountryCodeName(info.param));
}

}  // namespace test
}  // namespace tw
