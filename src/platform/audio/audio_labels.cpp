/*
 * Keeps one process-wide labeler and names records through it, or by the default rule while it is
 * empty.
 */
#include "platform/audio/audio_labels.h"

#include <filesystem>

namespace tw {

namespace {
AudioLabeler& labeler() {
  static AudioLabeler l;
  return l;
}
}  // namespace

void SetAudioLabeler(AudioLabeler l) { labeler() = std::move(l); }

AudioLabel LabelOf(const AudioRecord& record) {
  return labeler() ? labeler()(record) : DefaultAudioLabel(record);
}

AudioLabel DefaultAudioLabel(const AudioRecord& record) {
  // A looping "a/theme.ogg" gives "theme" and true.
  return {std::filesystem::path(record.clip).stem().string(), record.loop};
}

}  // namespace tw
