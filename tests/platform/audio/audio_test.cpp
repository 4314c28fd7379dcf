// Sources on the recording device, clip loading errors, and the SDL_mixer device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/ogg_stream.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace tw {
namespace {

// Drives AudioSource components through an Engine and checks what reaches the output device. The
// fixture tests step the engine in fixed frames and compare the recording device's log as one
// string. The Ogg tests alter the bytes of a good file in memory to see which damage the page
// check notices. The mixer tests open real output, so they must cope with both a working SDL_mixer
// device and the fall back to the recorder. They call OpenOutput before loading a clip, since a
// device change is refused after that.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kBeep = std::string(TW_TEST_DATA_DIR) + "/beep.ogg";  // 0.25 s

class AudioTest : public ::testing::Test {
 protected:
  // Setup leaves nothing in the log: clip, volume and loop are set while the source is silent and
  // playOnAwake is off, so the first entry in Records() is the test's own action.
  AudioSource* MakeSource(float volume = 1, bool loop = false) {
    auto* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(audio.LoadClip(kBeep));
    s->SetVolume(volume);
    s->SetLoop(loop);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // "play 0.5 loop" for each record, in order.
  std::string Records() const {
    std::string out;
    for (const AudioRecord& r : audio.recorder()->records()) {
      // Checks the clip as a side effect, so a test that calls Records() may play only kBeep.
      EXPECT_EQ(r.clip, kBeep);
      if (!out.empty()) out += ", ";
      // {:g} prints at most six significant digits, which hides float error: 0.8f * 0.5f comes out
      // as 0.4.
      out += fmt::format("{} {:g}{}", AudioActionName(r.action), r.volume, r.loop ? " loop" : "");
    }
    return out;
  }
  Engine engine;
  // Declared after engine because members are built in that order and Audio::Of needs a finished
  // engine.
  Audio& audio = Audio::Of(engine);
};

TEST_F(AudioTest, ClipLengthAndCache) {
  auto clip = audio.LoadClip(kBeep);
  EXPECT_NEAR(clip->length(), 0.25, 1e-3);
  EXPECT_EQ(audio.LoadClip(kBeep), clip);
}

TEST_F(AudioTest, BadClipsNameTheirPath) {
  const std::string text = ::testing::TempDir() + "/not_a_sound.ogg";
  std::ofstream(text) << "plainly not audio, but long enough to look like a header";
  const std::string dir = ::testing::TempDir();
  struct Case { std::string path; const char* why; };
  // One case each for a path that does not exist, a file with the wrong content and a directory.
  for (const Case& c : {Case{"/no/such/dir/click.ogg", "no such file"}, Case{text, "not an Ogg file"},
                        Case{dir, "not a file"}}) {
    try {
      audio.LoadClip(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const AudioError& e) {
      EXPECT_EQ(e.path(), c.path);
      // The path is searched for together with its quotes, because the temp directory is also the
      // start of the text file's path and would otherwise match in a message about that file.
      EXPECT_NE(std::string(e.what()).find("'" + c.path + "'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(audio.LoadClip(text), AudioError);  // a failure is not cached as a clip
}

TEST_F(AudioTest, PlayPauseResumeStopAreRecorded) {
  AudioSource* music = MakeSource(0.85f, true);
  Frames(3);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  Frames(30);  // longer than the clip: a looping clip goes on
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  Frames(30);
  music->Play();  // resumes where it paused rather than starting over
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  music->UnPause();
  // A volume change on a sounding voice makes its own record, and the stop after it already
  // carries the new volume 0.
  music->SetVolume(0);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // Only the first Play is logged as "play"; both Play on a paused source and UnPause come out as
  // "resume".
  EXPECT_EQ(Records(),
            "play 0.85 loop, pause 0.85 loop, resume 0.85 loop, pause 0.85 loop, resume 0.85 loop, "
            "volume 0 loop, stop 0 loop");
  const auto& r = audio.recorder()->records();
  // Three frames put the play at 0.05 s, and thirty more put the pause at 0.55 s.
  EXPECT_NEAR(r[0].time, 3 * kFrame, 1e-6);  // stamped with game time
  EXPECT_NEAR(r[1].time, 33 * kFrame, 1e-6);
}

TEST_F(AudioTest, PausedVoiceKeepsItsPlace) {
  AudioSource* s = MakeSource(1, true);
  s->Play();
  Frames(6);
  s->Pause();
  auto* rec = audio.recorder();
  // The source keeps its voice private; it is the first voice this device started.
  const double at = rec->Position(1);
  // Six frames are 0.1 s, short of the 0.25 s clip, so the loop has not wrapped and the position
  // equals the elapsed time. The last check, at seven frames, stays below the wrap too.
  EXPECT_NEAR(at, 6 * kFrame, 1e-5);
  Frames(10);
  // Compared exactly, since a paused voice must not advance at all.
  EXPECT_EQ(rec->Position(1), at);
  s->UnPause();
  Frames(1);
  EXPECT_NEAR(rec->Position(1), at + kFrame, 1e-5);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* fx = MakeSource(0.8f);
  // The scale passed here multiplies the source's own volume: 0.8 * 0.5 = 0.4. Without an argument
  // the scale is 1, as the third one-shot's 0.8 shows.
  fx->PlayOneShot(audio.LoadClip(kBeep), 0.5f);
  fx->PlayOneShot(audio.LoadClip(kBeep), 1);
  Frames(6);
  fx->PlayOneShot(audio.LoadClip(kBeep));
  EXPECT_EQ(fx->oneShotsPlaying(), 3);
  EXPECT_FALSE(fx->isPlaying());  // one-shots are not the source's clip
  EXPECT_EQ(Records(), "oneshot 0.4, oneshot 0.8, oneshot 0.8");
  // By now the first two are 18 frames (0.3 s) old and the third 12 frames (0.2 s), so just one is
  // left.
  Frames(12);  // the first two have played their 0.25 s
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  // Muting reaches one-shots that are already sounding: the single survivor accounts for the one
  // "volume 0" record. It still runs to its end, so the count drops to 0 after ten more frames.
  fx->SetMute(true);
  Frames(10);
  EXPECT_EQ(fx->oneShotsPlaying(), 0);
  EXPECT_EQ(Records(), "oneshot 0.4, oneshot 0.8, oneshot 0.8, volume 0");
  fx->PlayOneShot(nullptr);  // warned, nothing played
  EXPECT_EQ(fx->oneShotsPlaying(), 0);
}

TEST_F(AudioTest, TimeScaleZeroDoesNotHoldSoundBack) {
  AudioSource* s = MakeSource();
  engine.SetTimeScale(0);
  s->Play();
  // Ten frames are 0.17 s, inside the clip. Sound advances by the frame's real duration, not by
  // the scaled time, which stands still here.
  Frames(10);
  EXPECT_TRUE(s->isPlaying());
  Frames(10);  // 20 real frames outlast the 0.25 s clip
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NewClipStopsTheOldAndPlayOnAwakeFollowsEnable) {
  // Setting clip and loop inside the batch has them in place before playOnAwake acts, which is why
  // the first record already reads "play 1 loop".
  engine.BeginBatch();
  GameObject* o = engine.CreateObject("Music");
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip(audio.LoadClip(kBeep));
  s->SetLoop(true);
  engine.EndBatch();
  EXPECT_TRUE(s->isPlaying());  // playOnAwake
  // Deactivating stops the voice rather than pausing it, so activating again logs a fresh "play"
  // and not a "resume".
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->Pause();
  // Taking the clip away from a paused source ends its voice, which is the fifth and last record.
  s->SetClip(nullptr);
  EXPECT_FALSE(s->isPaused());
  EXPECT_EQ(Records(), "play 1 loop, stop 1 loop, play 1 loop, pause 1 loop, stop 1 loop");
  o->SetActive(false);
  s->SetClip(audio.LoadClip(kBeep));
  s->Play();  // inactive: refused, recorded nothing
  EXPECT_EQ(audio.recorder()->records().size(), 5u);
}

TEST_F(AudioTest, DeviceCannotChangeUnderLoadedClips) {
  // A single loaded clip is enough to fix the device. The swap is then turned down with false and
  // a log line, not an exception.
  audio.LoadClip(kBeep);
  log::Capture cap;
  EXPECT_FALSE(audio.SetDevice(std::make_unique<NullAudioDevice>()));
  EXPECT_TRUE(cap.Contains("after clips were loaded"));
}

// ---------------------------------------------------------------- Ogg pages

std::vector<unsigned char> Beep() { return ReadSoundFile(kBeep); }

// Where the second page (the codec's setup) starts, and where its packets start.
std::size_t SecondPage(const std::vector<unsigned char>& ogg) {
  // Byte 26 of a page counts its segments, and their sizes follow from byte 27; the sizes add up
  // to the body. With one segment of 30 bytes the next page starts at 27 + 1 + 30 = 58. The
  // indexing is unchecked, so the input must hold at least two whole pages.
  const std::size_t segments = ogg[26];
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += ogg[27 + i];
  return 27 + segments + body;
}
std::size_t SetupPackets(const std::vector<unsigned char>& ogg) {
  const std::size_t page = SecondPage(ogg);
  // Skips the second page's fixed header and its size table, so an offset added to the result
  // changes packet data and leaves the page layout alone.
  return page + 27 + ogg[page + 26];
}

// Writes a page's checksum as a sound writer would, so that damage inside it goes unseen
// by the page check.
void Reseal(std::vector<unsigned char>& ogg, std::size_t page) {
  const std::size_t segments = ogg[page + 26];
  std::size_t size = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) size += ogg[page + 27 + i];
  // The checksum field lies inside the summed bytes and counts as zero, so it has to be cleared
  // before the sum is taken.
  for (int i = 22; i < 26; ++i) ogg[page + i] = 0;
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<std::uint32_t>(ogg[page + i]) << 24;
    // Runs from the top bit down, starting at 0 and with no final inversion, unlike the CRC-32 of
    // zlib; a sum made that other way would not match the page.
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  // Stored low byte first: 0x11223344 is written as 44 33 22 11.
  for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

std::string WriteSound(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string path = ::testing::TempDir() + "/" + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(OggStream, OnlyWholeUndamagedFilesPassThePageCheck) {
  const auto beep = Beep();
  ASSERT_TRUE(OggPagesIntact(beep));
  EXPECT_NEAR(OggSeconds(kBeep, beep), 0.25, 1e-3);
  const std::vector<unsigned char> cut(beep.begin(), beep.end() - 1);
  auto flipped = beep;
  flipped[SetupPackets(beep) + 20] ^= 0x20;
  auto resealed = flipped;
  // The changed byte is still there; only the checksum now agrees with it. This shows that the
  // page check vouches for the pages and not for whether the sound decodes.
  Reseal(resealed, SecondPage(beep));
  auto trailing = beep;
  trailing.push_back(0);
  const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'O', 'g', 'g'};
  struct Case { const char* what; const std::vector<unsigned char>& data; bool intact; };
  for (const Case& c : {Case{"cut off", cut, false}, Case{"one byte changed", flipped, false},
                        Case{"changed and resealed", resealed, true}, Case{"a byte after the end", trailing, false},
                        Case{"not Ogg", junk, false}, Case{"empty", {}, false}})
    EXPECT_EQ(OggPagesIntact(c.data), c.intact) << c.what;
}

// ---------------------------------------------------------------- SDL_mixer

TEST(MixerAudio, OpensWithTheDummyDriverOrFallsBack) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  Engine engine;
  Audio& audio = Audio::Of(engine);
  log::Capture cap;
  const bool real = audio.OpenOutput();
  // Only the dummy driver makes success compulsory. With another driver or none set, either
  // outcome passes and the test follows the matching branch.
  if (driver && std::string(driver) == "dummy") {
    EXPECT_TRUE(real) << "the dummy driver always opens";
  }
  if (!real) {
    EXPECT_EQ(cap.lines().size(), 1u);
    ASSERT_NE(audio.recorder(), nullptr);
    return;
  }
  EXPECT_TRUE(cap.lines().empty());
  EXPECT_EQ(audio.device().name(), "SDL_mixer");
  auto clip = audio.LoadClip(kBeep);
  EXPECT_NEAR(clip->length(), 0.25, 0.01);
  EXPECT_THROW(audio.LoadClip("/no/such/file.ogg"), AudioError);

  auto* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
  s->SetClip(clip);
  // Looping keeps isPlaying() from depending on how fast a real device gets through 0.25 s.
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(clip);
  s->PlayOneShot(clip, 0.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 2);
  s->Pause();
  EXPECT_TRUE(s->isPaused());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Stop takes the one-shots down with the source's own clip, so their count goes from 2 to 0.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 0);
}

TEST(MixerAudio, DamagedClipsFailAtLoadAndUndecodableOnesAtTheirFirstPlayByName) {
  Engine engine;
  Audio& audio = Audio::Of(engine);
  if (!audio.OpenOutput()) GTEST_SKIP() << "no sound output here (set SDL_AUDIODRIVER=dummy)";
  // A damaged file is decoded at load, and refused there.
  auto damaged = Beep();
  // Not resealed, so the page checksum no longer matches and the load itself has to decode the
  // file.
  damaged[SetupPackets(damaged) + 20] ^= 0x5a;
  const std::string damagedPath = WriteSound("damaged.ogg", damaged);
  try {
    audio.LoadClip(damagedPath);
    ADD_FAILURE() << "a damaged clip loaded";
  } catch (const AudioError& e) {
    EXPECT_EQ(e.path(), damagedPath);
  }
  // Whole pages around a setup the decoder cannot read: the clip loads, and its first
  // play says which file it is instead of playing.
  auto garbled = Beep();
  // The changed bytes start after the size table, so SetupPackets gives the same offset on each
  // pass and Reseal still finds the page's true length.
  for (std::size_t i = SetupPackets(garbled); i < SetupPackets(garbled) + 80; ++i) garbled[i] ^= 0x5a;
  Reseal(garbled, SecondPage(garbled));
  const std::string garbledPath = WriteSound("garbled.ogg", garbled);
  auto clip = audio.LoadClip(garbledPath);
  // Starts after the load, so the count of one line below covers the plays alone.
  log::Capture cap;
  auto* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
  s->SetClip(clip);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(cap.Contains("cannot decode '" + garbledPath + "'"));
  s->Play();
  EXPECT_EQ(cap.lines().size(), 1u) << "the failure is told once";
  // A sound clip that decodes plays on its first play.
  s->SetClip(audio.LoadClip(kBeep));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST(MixerAudio, AnUnusableDriverFallsBackToTheRecorder) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the pointer from getenv may no longer hold the old value after setenv.
  const std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Engine engine;
  Audio& audio = Audio::Of(engine);
  log::Capture cap;
  EXPECT_FALSE(audio.OpenOutput());
  // Restored before the first ASSERT, which could leave the test early and pass the bad driver
  // name on to later tests.
  if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("plays silently"));
  ASSERT_NE(audio.recorder(), nullptr);
  auto* s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
  s->PlayOneShot(audio.LoadClip(kBeep));
  EXPECT_EQ(audio.recorder()->records().size(), 1u);
}

}  // namespace
}  // namespace tw
