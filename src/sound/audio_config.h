#pragma once
// AudioConfig: the configuration asset that gives each sound id its clip.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/base_data.h"
#include "sound/audio_type.h"

namespace tw {

class AudioClip;

/// One pair of the clip table.
struct AudioData {
  AudioType audioType = AudioType::NONE;
  std::shared_ptr<AudioClip> audioClip;
};

/// Lifetime: a component set up in content, beside the sound service.
class AudioConfig : public BaseDataConfig {
 public:
  static constexpr const char* ClassName = "AudioConfig";

  /// Set in content.
  std::vector<AudioData> audioDataSet;
  /// Built by InitDic.
  std::map<AudioType, std::shared_ptr<AudioClip>> dicClips;

  /// Adds every pair of audioDataSet, in list order; the first pair of a type wins.
  void InitDic();
  /// The clip of the type, or null with the line "Missing audio type :NAME".
  std::shared_ptr<AudioClip> GetClip(AudioType audioType) const;
  /// The type a clip is filed under, NONE when it has none.
  AudioType TypeOf(const AudioClip& clip) const;

  std::string_view GetName() const override { return ClassName; }
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
