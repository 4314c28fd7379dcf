#pragma once
// AudioType: the game's sound ids. The numbers are fixed, since content and saved values
// refer to them.
#include <array>
#include <string>
#include <string_view>

namespace tw {

enum class AudioType {
  NONE = 0,  // a request for it is ignored
  UI_CLICK_BUTTON = 1,
  UI_WIN = 2,
  UI_FAIL = 3,
  CLICK_RIGHT = 50,
  CLICK_WRONG = 51,
  BG_MUSIC = 100,
  GAME_MUSIC = 101,
  CANON_SHOT = 201,
  GUN_SHOT = 202,
  BOM_EXPLOSION = 203,
  ROCK_HIT = 204,
  LINE_HIT = 205,
};

/// Every id, in number order.
inline constexpr std::array<AudioType, 13> kAudioTypes{
    AudioType::NONE,          AudioType::UI_CLICK_BUTTON, AudioType::UI_WIN,     AudioType::UI_FAIL,
    AudioType::CLICK_RIGHT,   AudioType::CLICK_WRONG,     AudioType::BG_MUSIC,   AudioType::GAME_MUSIC,
    AudioType::CANON_SHOT,    AudioType::GUN_SHOT,        AudioType::BOM_EXPLOSION, AudioType::ROCK_HIT,
    AudioType::LINE_HIT,
};

/// "UI_CLICK_BUTTON"; a number outside the table reads as its digits.
std::string AudioTypeName(AudioType type);

/// Makes the names known to the content loader, which writes the ids by name.
void DefineAudioTypeNames();

}  // namespace tw
