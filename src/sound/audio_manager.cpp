/*
 * Plays music on one source and effects on another, and reports to UiHooks what it starts, pauses
 * or stops. OnInit loads the two switches and builds the clip table, so it has to run before clips
 * are requested by type. Effects check isSoundOn before playing, while music requests place their
 * clip even when music is off, which lets IsMusicChange start it later.
 */
#include "sound/audio_manager.h"

#include <exception>
#include <filesystem>

#include "game_core/core_services.h"
#include "game_core/ui_hooks.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace tw {

void AudioManager::OnInit() {
  PrefsStore& prefs = CoreServices::Prefs(engine());
  // Any stored value other than 1 reads as off.
  isSoundOn = prefs.GetInt(PREF_SOUND, 1) == 1;
  isMusicOn = prefs.GetInt(PREF_MUSIC, 1) == 1;
  if (AudioConfig* config = audioConfig.get()) config->InitDic();
}

std::shared_ptr<AudioClip> AudioManager::GetClip(AudioType audioType) const {
  if (AudioConfig* config = audioConfig.get()) return config->GetClip(audioType);
  log::Warn("Missing audio type :{}", AudioTypeName(audioType));
  return nullptr;
}

// A clip outside the table at "sounds/click.ogg" is named "click".
std::string AudioManager::SoundNameOf(const AudioClip& clip) const {
  if (AudioConfig* config = audioConfig.get())
    if (AudioType t = config->TypeOf(clip); t != AudioType::NONE) return AudioTypeName(t);
  return std::filesystem::path(clip.path()).stem().string();
}

AudioSource* AudioManager::Music() {
  AudioSource* source = musicSource.get();
  if (!source) log::Error("AudioManager '{}': no musicSource to play music on", gameObject()->Path());
  return source;
}

// Creates the effect source on first use and keeps it in soundSource, so later calls share it.
AudioSource* AudioManager::EffectSource() {
  if (!soundSource) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    soundSource = source;
  }
  return soundSource.get();
}

void AudioManager::ReportSound(const AudioClip& clip, float volume) {
  if (UiHooks* hooks = UiHooks::Find(engine())) hooks->Report(SoundChange{false, SoundNameOf(clip), volume, {}});
}

// Takes the name and volume from the music source itself, so the clip and volume must be set
// before this is called. Without hooks, a source or a clip it does nothing.
void AudioManager::ReportMusic(std::string_view action) {
  AudioSource* source = musicSource.get();
  UiHooks* hooks = UiHooks::Find(engine());
  if (!hooks || !source || !source->clip()) return;
  hooks->Report(SoundChange{true, SoundNameOf(*source->clip()), source->volume(), action});
}

void AudioManager::PlayMusic(AudioType audioType, float volume, bool isLoop) {
  AudioSource* source = Music();
  if (!source) return;
  if (auto clip = GetClip(audioType)) {
    source->SetVolume(volume);
    source->SetLoop(isLoop);
    source->SetClip(std::move(clip));
    if (isMusicOn) {
      // Read before Play changes the state; it decides whether the report says "resume" or "play".
      const bool resumes = source->isPaused();
      source->Play();
      ReportMusic(resumes ? "resume" : "play");
    }
    return;
  }
  // A stop is reported just when something was playing or paused, though Stop is called either
  // way.
  const bool sounding = source->isPlaying() || source->isPaused();
  if (sounding) ReportMusic("stop");
  source->Stop();
  log::Warn("Miss AudioType :{}", AudioTypeName(audioType));
}

void AudioManager::StopMusic() {
  AudioSource* source = Music();
  if (!source) return;
  if (source->isPlaying() || source->isPaused()) ReportMusic("stop");
  source->Stop();
}

void AudioManager::PlayOnceShoot(AudioType type, float volume) {
  if (type == AudioType::NONE || !isSoundOn) return;
  log::Info("Play sound fx:{}", AudioTypeName(type));
  // A failing sound must never take the game down with it: it is skipped and logged.
  try {
    // Inside the try because adding the source, finding the clip and playing it may each throw.
    AudioSource* source = EffectSource();
    if (auto clip = GetClip(type)) {
      source->PlayOneShot(clip, volume);
      ReportSound(*clip, volume);
    }
  } catch (const std::exception& e) {
    log::Error("AudioManager: effect {} failed: {}", AudioTypeName(type), e.what());
  }
}

void AudioManager::PlayOnceShoot(AudioType type, float volume, float timeDelay) {
  if (timeDelay > 0)
    StartTask(DelayedShot(type, volume, timeDelay));
  else
    PlayOnceShoot(type, volume);
}

Task AudioManager::DelayedShot(AudioType type, float volume, float timeDelay) {
  co_await WaitSeconds{timeDelay};
  // The sound switch is checked here, after the wait, so an effect is dropped if sound was turned
  // off in the meantime.
  PlayOnceShoot(type, volume);
}

void AudioManager::PlayOnceShoot(const std::shared_ptr<AudioClip>& clip) {
  if (!isSoundOn || !clip) return;
  log::Info("Play sound fx:{}", SoundNameOf(*clip));
  EffectSource()->PlayOneShot(clip, 1);
  ReportSound(*clip, 1);
}

void AudioManager::PlaySound(AudioType type) {
  if (!isSoundOn) return;
  log::Info("Play sound fx:{}", AudioTypeName(type));
  if (auto clip = GetClip(type)) PlayAsSingleClip(clip);
}

void AudioManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (!isSoundOn || !clip) return;
  log::Info("Play sound fx:{}", SoundNameOf(*clip));
  PlayAsSingleClip(clip);
}

// The clip must not be null, as it is dereferenced for the report; both callers check first. No
// volume is passed in, so the source's own is reported.
void AudioManager::PlayAsSingleClip(const std::shared_ptr<AudioClip>& clip) {
  AudioSource* source = EffectSource();
  source->SetClip(clip);
  source->Play();
  ReportSound(*clip, source->volume());
}

void AudioManager::StoreSetting(std::string_view key, bool on) {
  CoreServices::Prefs(engine()).SetInt(key, on ? 1 : 0);
}

void AudioManager::IsSoundChange() {
  isSoundOn = !isSoundOn;
  StoreSetting(PREF_SOUND, isSoundOn);
}

// The choice is stored before the source is looked at, so it is kept even with no music source or
// clip.
void AudioManager::IsMusicChange() {
  isMusicOn = !isMusicOn;
  StoreSetting(PREF_MUSIC, isMusicOn);
  AudioSource* source = musicSource.get();
  if (!source || !source->clip()) return;
  // Covers music paused by an earlier flip as well as a clip that PlayMusic placed while music was
  // off. Music that is already playing is left alone, so it does not restart.
  if (isMusicOn && !source->isPlaying()) {
    const bool resumes = source->isPaused();
    source->Play();
    ReportMusic(resumes ? "resume" : "play");
  } else if (!isMusicOn && source->isPlaying()) {
    source->Pause();
    ReportMusic("pause");
  }
}

}  // namespace tw
