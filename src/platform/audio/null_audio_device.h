#pragma once
// A silent device that keeps a record of everything played, for tests and headless runs.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tw {

struct AudioRecord {
  double time = 0;   // seconds on the record clock
  std::string clip;  // the clip's path
  AudioAction action = AudioAction::Play;
  float volume = 0;  // the voice's volume after the action
  bool loop = false;
};

/// Lifetime: owned by the Audio system. Clips are read far enough to know they are Ogg
/// Vorbis or Opus and how long they play; voices end when that time has passed.
class NullAudioDevice final : public AudioDevice {
 public:
  std::string_view name() const override { return "null"; }
  std::shared_ptr<AudioClip> Load(const std::string& path) override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  VoiceState State(VoiceId voice) const override;
  void Tick(float realSeconds) override;

  /// Where record times come from; by default the real seconds ticked so far.
  void SetRecordClock(std::function<double()> clock) { clock_ = std::move(clock); }
  /// Called with every record as it is made (the scenario runner reports sounds so).
  void SetListener(std::function<void(const AudioRecord&)> listener) { listener_ = std::move(listener); }
  const std::vector<AudioRecord>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  /// Seconds a voice has played, or -1 when it is gone.
  double Position(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    double length = 0, position = 0;
    float volume = 1;
    bool loop = false, paused = false;
  };
  void Record(const Voice& v, AudioAction action);
  Voice* Find(VoiceId id);

  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  double elapsed_ = 0;
  std::function<double()> clock_;
  std::function<void(const AudioRecord&)> listener_;
  std::vector<AudioRecord> records_;
};

}  // namespace tw
