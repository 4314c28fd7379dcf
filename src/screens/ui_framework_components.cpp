/*
 * Tells the content loader which fields of the screen, popup, sound and button effect components
 * content may set, and how each reaches its member. Most fields bind straight to a member. The
 * clip table needs its own parser and a setter, because content names files while the component
 * holds loaded clips.
 */
#include "screens/ui_framework_components.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "screens/ui_button_effect.h"
#include "sound/audio_config.h"
#include "sound/audio_manager.h"

namespace tw {

namespace {
// One pair of the clip table as content writes it: {"audioType": "UI_WIN", "audioClip": "audio/sfx/ui_win.ogg"}.
struct AudioDataEntry {
  AudioType audioType = AudioType::NONE;
  AssetPath audioClip;
};
}  // namespace

// Lets the loader read a vector of these pairs as a field type; it is found by template
// specialisation, so it must come before the registration that uses it.
template <>
struct FieldTraits<AudioDataEntry> : PlainField<AudioDataEntry> {
  static AudioDataEntry Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"audioType", "audioClip"});
    AudioDataEntry e;
    // Both members are checked before reading, so a pair that lacks one fails under the name of
    // that member.
    for (std::string_view key : {"audioType", "audioClip"})
      if (!v.Find(key).present()) ctx.Member(key).Fail("missing");
    ReadMember(v, ctx, "audioType", e.audioType);
    e.audioClip = ctx.Member("audioClip").ResolveAsset(v.Find("audioClip"));
    return e;
  }
};

void RegisterUiFrameworkComponents(ComponentRegistry& registry) {
  DefineAudioTypeNames();

  // Order in content matters here: the manager initialises screens in this order and keeps the
  // first of two with the same name.
  ComponentType<ScreenManager>(registry, ScreenManager::ClassName).Field("arrScreens", &ScreenManager::arrScreens);
  ComponentType<PopupManager>(registry, PopupManager::ClassName).Field("arrPopups", &PopupManager::arrPopups);

  // Clips load through the engine's cache, so a clip listed twice decodes once.
  ComponentType<AudioConfig>(registry, AudioConfig::ClassName)
      .Field("audioDataSet", [](AudioConfig& c, std::vector<AudioDataEntry> entries) {
        // The clips are loaded while the field is being set, and the entries are appended in
        // content order.
        Audio& audio = Audio::Of(c.engine());
        for (const AudioDataEntry& e : entries)
          c.audioDataSet.push_back({e.audioType, audio.LoadClip(e.audioClip.file)});
      });
  ComponentType<AudioManager>(registry, AudioManager::ClassName)
      .Optional("audioConfig", &AudioManager::audioConfig)
      .Required("musicSource", &AudioManager::musicSource)
      .Optional("soundSource", &AudioManager::soundSource)
      .Field("musicType", &AudioManager::musicType);

  // The button may be left out, since the effect's Awake then takes the one on its own object.
  ComponentType<UIButtonEffect>(registry, UIButtonEffect::ClassName)
      .Field("PunchScaleEff", &UIButtonEffect::PunchScaleEff)
      .Optional("button", &UIButtonEffect::button)
      .Field("audioType", &UIButtonEffect::audioType)
      .Field("hasEffect", &UIButtonEffect::hasEffect);
}

}  // namespace tw
