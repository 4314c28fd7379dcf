#pragma once
// AudioManager: the service that plays the game's music and sound effects, and keeps the
// sound and music settings.
#include <memory>
#include <string>
#include <string_view>

#include "game_core/singleton.h"
#include "platform/tasks/task.h"
#include "sound/audio_config.h"
#include "sound/audio_type.h"

namespace tw {

class AudioClip;
class AudioSource;

/// Lifetime: a Singleton service. The settings are read once, on initialisation, and
/// stored at every flip; they take effect at once.
class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr const char* ClassName = "AudioManager";
  /// 1 for on, 0 for off; a missing key means on.
  static constexpr std::string_view PREF_SOUND = "SOUND_SETTING";
  static constexpr std::string_view PREF_MUSIC = "MUSIC_SETTING";
  /// Kept for the stored key's name; nothing reads or writes it.
  static constexpr std::string_view PREF_VIBRATO = "VIBRATO_SETTING";

  /// Set in content; without it every request logs its miss.
  Ref<AudioConfig> audioConfig;
  /// Both on until loaded.
  bool isSoundOn = true;
  bool isMusicOn = true;
  /// Set in content.
  Ref<AudioSource> musicSource;
  /// One is added to the service's object at the first effect when none is set.
  Ref<AudioSource> soundSource;
  /// Not read.
  AudioType musicType = AudioType::BG_MUSIC;

  bool IsSoundOn() const { return isSoundOn; }
  void SetIsSoundOn(bool on) { isSoundOn = on; }
  bool IsMusicOn() const { return isMusicOn; }
  void SetIsMusicOn(bool on) { isMusicOn = on; }

  void OnInit() override;

  /// Puts the type's clip on the music source; starts it only while music is on, else
  /// it waits for music to be turned on. A type without a clip stops the music.
  void PlayMusic(AudioType audioType, float volume, bool isLoop);
  /// An effect played once, overlapping any other; nothing for NONE or with sound off.
  void PlayOnceShoot(AudioType type, float volume);
  /// The same after `timeDelay` seconds of game time when it is above 0.
  void PlayOnceShoot(AudioType type, float volume, float timeDelay);
  /// The same for a given clip at volume 1; nothing when the clip is null.
  void PlayOnceShoot(const std::shared_ptr<AudioClip>& clip);
  /// Plays on the effect source as its single clip, replacing what it plays.
  void PlaySound(AudioType type);
  void PlaySound(const std::shared_ptr<AudioClip>& clip);
  std::shared_ptr<AudioClip> GetClip(AudioType audioType) const;
  void StopMusic();
  void PlayMusicBG() { PlayMusic(AudioType::BG_MUSIC, 0.85f, true); }
  void PlayGameMG() { PlayMusic(AudioType::GAME_MUSIC, 0.85f, true); }
  /// Flips sound and stores it.
  void IsSoundChange();
  /// Flips music and stores it; music now on starts (or resumes), now off pauses.
  void IsMusicChange();

  /// How a clip is named where a run is watched: its AudioType name, else its file stem.
  std::string SoundNameOf(const AudioClip& clip) const;

  std::string_view TypeName() const override { return ClassName; }

 private:
  AudioSource* EffectSource();
  AudioSource* Music();
  void PlayAsSingleClip(const std::shared_ptr<AudioClip>& clip);
  void ReportSound(const AudioClip& clip, float volume);
  void ReportMusic(std::string_view action);
  void StoreSetting(std::string_view key, bool on);
  Task DelayedShot(AudioType type, float volume, float timeDelay);
};

}  // namespace tw
