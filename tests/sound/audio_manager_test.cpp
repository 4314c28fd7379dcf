// The sound service: clips by sound id, effects, music and the two settings in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_error.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "support/sound_fixture.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using test::SoundRig;
using test::TempDir;

// Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an integer
// doesn't lose one: 0.4 seconds gives 24 frames and 0.2 gives 12.
void RunFor(Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
}

std::string Lower(std::string s) {
  // Takes unsigned char because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Ties the enum to the file names: CLICK_RIGHT must resolve to click_right.ogg. Renaming either
// side alone breaks this test, as does adding an id without a clip.
TEST(AudioManagerTest, EverySoundIdPlaysTheClipNamedAfterItAndIsReportedByThatName) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  ASSERT_NE(audio, nullptr);
  for (AudioType type : kAudioTypes) {
    // NONE stands for no sound and has no clip to look up.
    if (type == AudioType::NONE) continue;
    auto clip = audio->GetClip(type);
    ASSERT_NE(clip, nullptr) << AudioTypeName(type);
    EXPECT_EQ(std::filesystem::path(clip->path()).filename(), Lower(AudioTypeName(type)) + ".ogg");
  }
  audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1);
  audio->PlayOnceShoot(AudioType::GUN_SHOT, 0.5f);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"oneshot sfx/click_right.ogg", "oneshot sfx/gun_shot.ogg"}));
  EXPECT_FLOAT_EQ(rig.device().records().back().volume, 0.5f);
  EXPECT_EQ(rig.reports, (std::vector<std::string>{"sound CLICK_RIGHT", "sound GUN_SHOT"}));
}

// Both settings read as on through defaults alone. Reading them must not write them, so the keys
// stay absent.
TEST(AudioManagerTest, AFirstRunHasBothOnAndStoresNothingUntilAFlip) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  EXPECT_TRUE(audio->IsSoundOn());
  EXPECT_TRUE(audio->IsMusicOn());
  EXPECT_FALSE(rig.prefs().HasKey(AudioManager::PREF_SOUND));
  EXPECT_FALSE(rig.prefs().HasKey(AudioManager::PREF_MUSIC));
  EXPECT_FALSE(rig.prefs().HasKey(AudioManager::PREF_VIBRATO));
}

TEST(AudioManagerTest, TheMusicButtonPausesBothAndPressedAgainResumesWhereItPaused) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  audio->PlayMusicBG();
  // Lets the track advance, so that there is a position to resume from.
  RunFor(engine, 1);
  // The home screen's music button flips both settings.
  audio->IsSoundChange();
  audio->IsMusicChange();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(rig.prefs().GetInt(AudioManager::PREF_SOUND, -1), 0);
  EXPECT_EQ(rig.prefs().GetInt(AudioManager::PREF_MUSIC, -1), 0);
  EXPECT_TRUE(audio->musicSource->isPaused());
  RunFor(engine, 1);
  audio->IsSoundChange();
  audio->IsMusicChange();
  EXPECT_EQ(rig.prefs().GetInt(AudioManager::PREF_SOUND, -1), 1);
  EXPECT_EQ(rig.prefs().GetInt(AudioManager::PREF_MUSIC, -1), 1);
  EXPECT_TRUE(audio->musicSource->isPlaying());
  // The exact list matters: a second "play" in place of "resume" would mean the track had
  // restarted. The sound flips add no entry of their own.
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"play music/bg_music.ogg", "pause music/bg_music.ogg",
                                                    "resume music/bg_music.ogg"}));
  // The first record is the original play, which carries the music's volume and loop flag.
  EXPECT_FLOAT_EQ(rig.device().records().front().volume, 0.85f);
  EXPECT_TRUE(rig.device().records().front().loop);
  EXPECT_EQ(rig.reports, (std::vector<std::string>{"music BG_MUSIC play", "music BG_MUSIC pause",
                                                   "music BG_MUSIC resume"}));
}

// Changing tracks while music is off still swaps the clip, so turning music on later plays the
// screen's current track and not the one that was paused.
TEST(AudioManagerTest, WithMusicOffTheGameMusicWaitsAndStartsFromItsStartWhenMusicIsTurnedOn) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  audio->PlayMusicBG();
  audio->IsMusicChange();  // off: the home music pauses
  audio->PlayGameMG();     // the in-game screen shows
  EXPECT_EQ(audio->musicSource->clip(), audio->GetClip(AudioType::GAME_MUSIC));
  EXPECT_FALSE(audio->musicSource->isPlaying());
  audio->IsMusicChange();
  EXPECT_TRUE(audio->musicSource->isPlaying());
  // The paused home track is stopped when its clip is replaced. The game track then begins with
  // "play", since it has no paused position to resume.
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"play music/bg_music.ogg", "pause music/bg_music.ogg",
                                                    "stop music/bg_music.ogg", "play music/game_music.ogg"}));
  EXPECT_EQ(rig.reports.back(), "music GAME_MUSIC play");
}

// Goes through each way of asking for an effect: by id, by id with a delay, by clip, and through
// PlaySound. None may reach the device, the reports or the log.
TEST(AudioManagerTest, SoundOffSilencesEveryEffectWithoutALogLine) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  log::Capture capture;
  audio->PlayOnceShoot(AudioType::NONE, 1);  // ignored even with sound on
  audio->IsSoundChange();
  audio->PlayOnceShoot(AudioType::NONE, 1);
  audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1);
  audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1, 0.2f);
  audio->PlayOnceShoot(audio->GetClip(AudioType::UI_WIN));
  audio->PlaySound(AudioType::UI_WIN);
  // Runs past the 0.2 second delay, so a delayed effect that slipped through would have shown up
  // by now.
  RunFor(engine, 0.5f);
  EXPECT_TRUE(rig.device().records().empty());
  EXPECT_TRUE(rig.reports.empty());
  EXPECT_FALSE(capture.Contains("Play sound fx"));
  // Music is a setting of its own.
  audio->PlayMusicBG();
  EXPECT_TRUE(audio->musicSource->isPlaying());
}

// Two engines share one folder, one after the other. The inner scope ends the first run before the
// second opens the store, so the setting can only come back from disk.
TEST(AudioManagerTest, TheSettingsAreReadBackFromTheStoreOnTheNextRun) {
  TempDir dir;
  {
    Engine engine;
    SoundRig rig(engine, dir.path());
    rig.Place()->IsMusicChange();
  }
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  EXPECT_TRUE(audio->IsSoundOn());
  EXPECT_FALSE(audio->IsMusicOn());
  audio->PlayMusicBG();
  // Nothing was playing before, so with music off the request leaves no record at all, not even a
  // stop.
  EXPECT_TRUE(rig.device().records().empty());
}

TEST(AudioManagerTest, EffectsOverlapOnOneSourceAddedAtTheFirstAndADelayedOneWaitsInGameTime) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  // The effect source doesn't exist until the first effect needs it, so code that reads it earlier
  // must expect an empty reference.
  EXPECT_FALSE(audio->soundSource);
  audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1);
  audio->PlayOnceShoot(AudioType::CLICK_WRONG, 1);
  ASSERT_TRUE(audio->soundSource);
  EXPECT_EQ(audio->soundSource->gameObject(), audio->gameObject());
  // Both effects sound at once on the same source; the second neither cuts off the first nor adds
  // another AudioSource.
  EXPECT_EQ(audio->soundSource->oneShotsPlaying(), 2);
  EXPECT_EQ(audio->gameObject()->GetComponents<AudioSource>().size(), 1u);

  // The wait is counted in engine frames. After 0.4 seconds only the two earlier effects are
  // reported; 0.2 more brings the total to 0.6, past the 0.5 delay.
  audio->PlayOnceShoot(AudioType::UI_WIN, 1, 0.5f);
  RunFor(engine, 0.4f);
  EXPECT_EQ(rig.reports.size(), 2u);
  RunFor(engine, 0.2f);
  EXPECT_EQ(rig.reports.back(), "sound UI_WIN");
  audio->PlayOnceShoot(AudioType::UI_FAIL, 1, 0);  // no delay: at once
  EXPECT_EQ(rig.reports.back(), "sound UI_FAIL");

  // PlaySound replaces the source's own clip and leaves the one-shots alone.
  audio->PlaySound(AudioType::CLICK_RIGHT);
  audio->PlaySound(AudioType::CLICK_WRONG);
  // Unlike one-shots, PlaySound uses the source's single clip slot, so the second call takes the
  // place of the first.
  EXPECT_EQ(audio->soundSource->clip(), audio->GetClip(AudioType::CLICK_WRONG));
  EXPECT_EQ(rig.Played().back(), "play sfx/click_wrong.ogg");
}

TEST(AudioManagerTest, AMissingClipIsLoggedByNameAndStopsTheMusic) {
  TempDir dir;
  Engine engine;
  SoundRig rig(engine, dir.path());
  AudioManager* audio = rig.Place();
  // Removes one entry from the loaded table, so this id misses while the others still resolve.
  audio->audioConfig->dicClips.erase(AudioType::UI_FAIL);
  // Music has to be playing first, or the stop caused by the failed request couldn't be seen.
  audio->PlayMusicBG();
  log::Capture capture;
  audio->PlayOnceShoot(AudioType::UI_FAIL, 1);
  EXPECT_TRUE(capture.Contains("Play sound fx:UI_FAIL"));
  EXPECT_TRUE(capture.Contains("Missing audio type :UI_FAIL"));
  audio->PlayMusic(AudioType::UI_FAIL, 1, true);
  EXPECT_TRUE(capture.Contains("Miss AudioType :UI_FAIL"));
  EXPECT_FALSE(audio->musicSource->isPlaying());
  // The stop is reported under BG_MUSIC, the track that ended, not under the id that was asked
  // for. The missed effect gets a log line but no report.
  EXPECT_EQ(rig.reports, (std::vector<std::string>{"music BG_MUSIC play", "music BG_MUSIC stop"}));

  // Without a configuration every request misses, and nothing breaks.
  audio->audioConfig = nullptr;
  // A fresh capture, so the messages checked below come from the requests made without a
  // configuration.
  log::Capture bare;
  audio->PlayOnceShoot(AudioType::CLICK_RIGHT, 1);
  audio->PlayGameMG();
  EXPECT_TRUE(bare.Contains("Missing audio type :CLICK_RIGHT"));
  EXPECT_TRUE(bare.Contains("Miss AudioType :GAME_MUSIC"));
}

// The first template leaves the clip out, the second names a file the content folder doesn't hold,
// and the third pairs the id UI_LOSE with such a file. Each must fail while loading, before any
// object is created from it.
TEST(AudioManagerTest, AClipTableWithoutItsClipFileIsAContentErrorNamingTheField) {
  TempDir content;
  std::filesystem::create_directories(content.path() / "templates");
  std::ofstream(content.path() / "templates/a.json")
      << R"({"name": "A", "components": [{"type": "AudioConfig", "audioDataSet": [{"audioType": "UI_WIN"}]}]})";
  std::ofstream(content.path() / "templates/b.json")
      << R"({"name": "B", "components": [{"type": "AudioConfig", "audioDataSet": [{"audioType": "UI_WIN", "audioClip": "audio/nowhere.ogg"}]}]})";
  std::ofstream(content.path() / "templates/c.json")
      << R"({"name": "C", "components": [{"type": "AudioConfig", "audioDataSet": [{"audioType": "UI_LOSE", "audioClip": "x.ogg"}]}]})";
  TemplateLibrary library(content.path(), test::SoundRegistry());
  for (const char* file : {"templates/a.json", "templates/b.json", "templates/c.json"}) {
    // Adds the template's name to any failure in this pass, since the three share the same checks.
    SCOPED_TRACE(file);
    try {
      library.Load(file);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // The error must carry the same relative path that was given to Load, and a field path that
      // includes the index of the bad entry, here 0.
      EXPECT_EQ(e.where().file, file);
      EXPECT_NE(std::string(e.where().field).find("audioDataSet[0]"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tw
