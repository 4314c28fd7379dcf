#include "platform/audio/audio_components.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_type.h"
#include "platform/core/game_object.h"

namespace tw {

void RegisterAudioComponents(ComponentRegistry& registry) {
  ComponentType<AudioSource>(registry, "AudioSource")
      // Clips load through the engine's cache, so a template placed many times decodes once.
      .Optional("clip", [](AudioSource& s, AssetPath clip) {
        s.SetClip(Audio::Of(s.engine()).LoadClip(clip.file));
      })
      .Field("volume", &AudioSource::SetVolume)
      .Field("loop", &AudioSource::SetLoop)
      .Field("mute", &AudioSource::SetMute)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace tw
