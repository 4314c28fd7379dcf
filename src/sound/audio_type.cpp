/*
 * Turns sound ids into text names and fills the name and value tables that EnumNames<AudioType>
 * holds.
 */
#include "sound/audio_type.h"

#include "platform/content/field_traits.h"

namespace tw {

std::string AudioTypeName(AudioType type) {
  switch (type) {
    case AudioType::NONE: return "NONE";
    case AudioType::UI_CLICK_BUTTON: return "UI_CLICK_BUTTON";
    case AudioType::UI_WIN: return "UI_WIN";
    case AudioType::UI_FAIL: return "UI_FAIL";
    case AudioType::CLICK_RIGHT: return "CLICK_RIGHT";
    case AudioType::CLICK_WRONG: return "CLICK_WRONG";
    case AudioType::BG_MUSIC: return "BG_MUSIC";
    case AudioType::GAME_MUSIC: return "GAME_MUSIC";
    case AudioType::CANON_SHOT: return "CANON_SHOT";
    case AudioType::GUN_SHOT: return "GUN_SHOT";
    case AudioType::BOM_EXPLOSION: return "BOM_EXPLOSION";
    case AudioType::ROCK_HIT: return "ROCK_HIT";
    case AudioType::LINE_HIT: return "LINE_HIT";
  }
  // Reached only by a value that matches no case, such as a number cast to the enum: 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

void DefineAudioTypeNames() {
  std::vector<std::string> names;
  for (AudioType t : kAudioTypes) names.push_back(AudioTypeName(t));
  // Both tables follow the order of kAudioTypes, so entry i of one belongs to entry i of the
  // other. Each is replaced whole, so a second call leaves the same contents.
  EnumNames<AudioType>::names() = names;
  EnumNames<AudioType>::values().assign(kAudioTypes.begin(), kAudioTypes.end());
}

}  // namespace tw
