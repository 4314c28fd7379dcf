#pragma once
// How a recorded audio action is named where a run is watched (the scenario runner's sound
// and music lines). Until the game says otherwise a sound is named by its clip's file stem
// and counts as music when it loops; the game's sound manager installs a labeler that
// answers with its own sound names and its music source.
#include <functional>
#include <string>

#include "platform/audio/null_audio_device.h"

namespace tw {

struct AudioLabel {
  std::string type;
  bool music = false;
};

using AudioLabeler = std::function<AudioLabel(const AudioRecord&)>;

/// Process-wide; an empty function restores the default.
void SetAudioLabeler(AudioLabeler labeler);
AudioLabel LabelOf(const AudioRecord& record);
/// The default: the clip's file stem, music when it loops.
AudioLabel DefaultAudioLabel(const AudioRecord& record);

}  // namespace tw
