/*
 * Tells the content loader how to read catalogue records and which fields each level component
 * takes. Parse turns a record into a stored form and fails on missing members; for records that
 * refer to templates, Resolve later builds the final value from that form. Three of the list types
 * add a check for repeated levels on top of the element parsing. RegisterLevelComponents then ties
 * content names to members, and the traits above it come into play through the types of those
 * members.
 */
#include "game_core/level_components.h"

#include <string>
#include <vector>

#include "game_core/bundled_object_loader.h"
#include "game_core/camera_match_size.h"
#include "game_core/congrats_config.h"
#include "game_core/input_handler.h"
#include "game_core/input_manager.h"
#include "game_core/level_bundle_config.h"
#include "game_core/level_config.h"
#include "game_core/level_identify.h"
#include "game_core/level_item.h"
#include "game_core/level_item_type.h"
#include "game_core/level_manager.h"
#include "game_core/tips_config.h"
#include "platform/content/component_type.h"
#include "platform/content/template.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_field.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <string>
#include <vector>

namespace tw {

namespace {

// A level template is useless without a LevelItem on its root: the lifecycle would create
// it and have nothing to initialise, so the catalogue refuses it when it loads.
TemplateHandle::Weak ParseLevelTemplate(const ContentValue& v, const FieldContext& ctx) {
  // The local handle keeps the template alive while its root is examined; the caller gets only a
  // weak one. Nothing is returned after Fail, so this function relies on Fail never returning.
  TemplateHandle t = ctx.LoadTemplate(v);
  if (HasLevelItemOnRoot(*t.get())) return t.weak();
  ctx.Fail("level template " + t.path() + " has no LevelItem on its root");
}

// The level number every catalogue record starts with; required, so a record cannot
// silently stand for level 0.
int ParseRecordLevel(const ContentValue& v, const FieldContext& ctx) {
  // The test is on whether the member is there, not on its value, so a record that writes level 0
  // explicitly is accepted.
  int level = 0;
  if (!ReadMember(v, ctx, "level", level)) ctx.Member("level").Fail("missing");
  return level;
}

}  // namespace

template <>
struct FieldTraits<LevelConfigData> {
  // The parsed form holds the template weakly, so it does not keep the template alive by itself.
  struct Stored { int level; TemplateHandle::Weak tmpl; };
  static constexpr bool kIsReference = true;
  static Stored Parse(const ContentValue& v, const FieldContext& ctx) {
    // The names listed here match the members read below; a new member has to be added in both
    // places.
    detail::ExpectMembers(v, ctx, {"level", "LevelItem"});
    const ContentValue t = v.Find("LevelItem");
    // An absent member and an explicit null are treated alike, and this is settled before
    // ParseLevelTemplate tries to load anything.
    if (!t.present() || t.isNull()) ctx.Member("LevelItem").Fail("missing");
    return {ParseRecordLevel(v, ctx), ParseLevelTemplate(t, ctx.Member("LevelItem"))};
  }
  // Locking turns the weak handle back into an owning one, so the finished record holds on to its
  // template.
  static LevelConfigData Resolve(const Stored& s, const InstanceLinks&) {
    return {s.level, TemplateHandle(s.tmpl.lock())};
  }
};

template <>
struct FieldTraits<TipConfigData> {
  // The plain part carries all the values that are final after parsing; its transTip stays empty
  // until Resolve fills it from the weak handle.
  struct Stored { TipConfigData plain; TemplateHandle::Weak anim; };
  static constexpr bool kIsReference = true;
  static Stored Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"level", "tipType", "strTip", "sprTip", "transTip"});
    Stored s;
    s.plain.level = ParseRecordLevel(v, ctx);
    // The result is ignored here, unlike for the level: a record without tipType or strTip keeps
    // the defaults of TipConfigData, and the checks at the end decide whether that is acceptable.
    ReadMember(v, ctx, "tipType", s.plain.tipType);
    ReadMember(v, ctx, "strTip", s.plain.strTip);
    if (const ContentValue spr = v.Find("sprTip"); spr.present() && !spr.isNull())
      s.plain.sprTip = detail::ParseSprite(spr, ctx.Member("sprTip"));
    if (const ContentValue anim = v.Find("transTip"); anim.present() && !anim.isNull())
      s.anim = ctx.Member("transTip").LoadTemplate(anim).weak();
    // Each kind shows one thing; a tip that lacks it would show whatever the popup held.
    const auto need = [&](bool ok, const char* member) {
      if (!ok) ctx.Member(member).Fail("missing for this tipType");
    };
    // These checks run after all members are read, because what is required depends on tipType. An
    // Image tip with only strTip fails on sprTip, while a Text tip that also has a sprite passes.
    // A tip of type None needs nothing.
    if (s.plain.tipType == TipType::Text) need(!s.plain.strTip.empty(), "strTip");
    if (s.plain.tipType == TipType::Image) need(s.plain.sprTip != nullptr, "sprTip");
    // A weak handle that was never set counts as expired, so this also covers a record with no
    // transTip.
    if (s.plain.tipType == TipType::Anim) need(!s.anim.expired(), "transTip");
    return s;
  }
  // Copies the plain values and adds the one member that had to wait, the owning template handle.
  static TipConfigData Resolve(const Stored& s, const InstanceLinks&) {
    TipConfigData out = s.plain;
    out.transTip = TemplateHandle(s.anim.lock());
    return out;
  }
};

// This record refers to no template, so the parsed value is already the final one and no separate
// stored form or Resolve is written here.
template <>
struct FieldTraits<CongratConfigData> : PlainField<CongratConfigData> {
  static CongratConfigData Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"level", "strContent"});
    CongratConfigData d{ParseRecordLevel(v, ctx), {}};
    if (!ReadMember(v, ctx, "strContent", d.strContent)) ctx.Member("strContent").Fail("missing");
    return d;
  }
};

namespace {

// These overloads give OneEntryPerLevel one way to read the level from each stored form; for tips
// it sits inside the plain part. A new record type used with that template needs its own overload.
int RecordLevel(const FieldTraits<LevelConfigData>::Stored& s) { return s.level; }
int RecordLevel(const FieldTraits<TipConfigData>::Stored& s) { return s.plain.level; }
int RecordLevel(const CongratConfigData& s) { return s.level; }

// A catalogue list names each level once. Lists that several people append to pick up a
// second entry for a level when a merge keeps both sides; which of the two a lookup finds is
// then an accident, so the catalogue refuses the list and names the repeated entry.
template <class Record>
struct OneEntryPerLevel : ListFieldTraits<Record> {
  static typename ListFieldTraits<Record>::Stored Parse(const ContentValue& v, const FieldContext& c) {
    // The ordinary list parsing runs first, so each record has passed its own checks before levels
    // are compared.
    auto out = ListFieldTraits<Record>::Parse(v, c);
    // Each entry is compared only with those before it, so the error lands on the later one:
    // levels 3, 5, 3 fail at element 2 with "level 3 is already listed at [0]".
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (RecordLevel(out[j]) == RecordLevel(out[i]))
          c.Element(i).Member("level").Fail("level " + std::to_string(RecordLevel(out[i])) +
                                            " is already listed at [" + std::to_string(j) + "]");
    return out;
  }
};

}  // namespace

// These full specialisations must be declared before the registrations below first use the list
// types; C++ does not allow specialising a template after it has been implicitly instantiated.
template <>
struct FieldTraits<std::vector<LevelConfigData>> : OneEntryPerLevel<LevelConfigData> {};
template <>
struct FieldTraits<std::vector<TipConfigData>> : OneEntryPerLevel<TipConfigData> {};
template <>
struct FieldTraits<std::vector<CongratConfigData>> : OneEntryPerLevel<CongratConfigData> {};

// Lists of this record have no specialisation above, so they do not pass through OneEntryPerLevel.
template <>
struct FieldTraits<LevelBundleData> : PlainField<LevelBundleData> {
  static LevelBundleData Parse(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectMembers(v, ctx, {"level", "levelName"});
    LevelBundleData d{ParseRecordLevel(v, ctx), {}};
    if (!ReadMember(v, ctx, "levelName", d.levelName)) ctx.Member("levelName").Fail("missing");
    return d;
  }
};

void RegisterLevelComponents(ComponentRegistry& registry) {
  // The strings are the spellings used in content, so renaming one makes existing content that
  // uses it unreadable. The enumerator can be renamed freely as long as its string stays.
  DefineEnumNames<GameMode>({{"main", GameMode::main}, {"save", GameMode::save}, {"erase", GameMode::erase}});
  DefineEnumNames<TipType>({{"None", TipType::None}, {"Text", TipType::Text},
                            {"Image", TipType::Image}, {"Anim", TipType::Anim}});

  // Uses the same helper as the level families' root classes, so the fields common to level roots
  // are defined in one place.
  LevelItemType<LevelItem>(registry);
  ComponentType<LevelIdentify>(registry, LevelIdentify::ClassName)
      .Field("level", &LevelIdentify::level)
      .Field("gameMode", &LevelIdentify::gameMode);
  ComponentType<InputHandler>(registry, InputHandler::ClassName).Field("isActive", &InputHandler::isActive);
  // The handler is bound through its setter because the member itself is private.
  ComponentType<InputManager>(registry, InputManager::ClassName)
      .Required("handle", &InputManager::SetHandle);

  ComponentType<LevelConfig>(registry, LevelConfig::ClassName)
      .Optional("configList", &LevelConfig::configList)
      .Optional("sg_configList", &LevelConfig::sg_configList)
      .Optional("erase_configList", &LevelConfig::erase_configList);
  ComponentType<TipsConfig>(registry, TipsConfig::ClassName)
      .Optional("tipsConfigList", &TipsConfig::tipsConfigList)
      .Optional("saveTipsList", &TipsConfig::saveTipsList)
      .Optional("eraseTipsList", &TipsConfig::eraseTipsList);
  ComponentType<CongratsConfig>(registry, CongratsConfig::ClassName)
      .Field("congratConfigDatas", &CongratsConfig::congratConfigDatas)
      .Field("saveCongratConfigDatas", &CongratsConfig::saveCongratConfigDatas)
      .Field("eraseCongratConfigDatas", &CongratsConfig::eraseCongratConfigDatas);
  ComponentType<LevelBundleConfig>(registry, LevelBundleConfig::ClassName)
      .Optional("configList", &LevelBundleConfig::configList)
      .Optional("sg_configList", &LevelBundleConfig::sg_configList);
  ComponentType<BundledObjectLoader>(registry, BundledObjectLoader::ClassName)
      .Field("assetName", &BundledObjectLoader::assetName)
      .Field("bundleName", &BundledObjectLoader::bundleName);
  ComponentType<CameraMatchSize>(registry, CameraMatchSize::ClassName)
      .Field("sceneWidth", &CameraMatchSize::sceneWidth);

  // The references are assigned by small lambdas instead of member pointers. The catalogue and the
  // UI root must be given, whereas the camera and canvas may be left out, so code that reads those
  // two has to cope with null.
  ComponentType<LevelManager>(registry, LevelManager::ClassName)
      .Required("levelConfig", [](LevelManager& m, Ref<LevelConfig> c) { m.levelConfig = c; })
      .Field("gameMode", &LevelManager::gameMode)
      .Optional("uiCam", [](LevelManager& m, Ref<Camera> c) { m.uiCam = c; })
      .Required("tfUiGame", [](LevelManager& m, Ref<Transform> t) { m.tfUiGame = t; })
      .Optional("canvas", [](LevelManager& m, Ref<Canvas> c) { m.canvas = c; });
}

}  // namespace tw
