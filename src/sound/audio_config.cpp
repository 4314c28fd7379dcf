/*
 * Maps sound ids to clips and back through dicClips, which stays empty until InitDic has run, so
 * earlier lookups find nothing.
 */
#include "sound/audio_config.h"

#include "platform/log/log.h"

namespace tw {

void AudioConfig::InitDic() {
  for (const AudioData& data : audioDataSet) dicClips.try_emplace(data.audioType, data.audioClip);
}

std::shared_ptr<AudioClip> AudioConfig::GetClip(AudioType audioType) const {
  auto it = dicClips.find(audioType);
  // A pair listed with a null clip counts as missing too.
  if (it == dicClips.end() || !it->second) {
    log::Warn("Missing audio type :{}", AudioTypeName(audioType));
    return nullptr;
  }
  return it->second;
}

AudioType AudioConfig::TypeOf(const AudioClip& clip) const {
  // Compares by address, not content; a clip filed under several types yields the lowest one.
  for (const auto& [type, c] : dicClips)
    if (c.get() == &clip) return type;
  return AudioType::NONE;
}

}  // namespace tw
