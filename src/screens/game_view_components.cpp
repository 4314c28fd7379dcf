/*
 * Teaches the content loader to read the game screen, two popups and the scene's view lists by
 * tying content names to members. The view lists need more than plain fields: each JSON entry goes
 * through ViewEntryTraits, whose Parse checks the template and keeps a weak handle, and whose
 * Resolve turns that into a SceneView. Entries then strips the wrapper, so SceneViews holds one
 * plain type for screens and popups alike. The two FieldTraits specialisations choose which base
 * class a template's root must carry.
 */
#include "screens/game_view_components.h"

#include "platform/content/component_type.h"
#include "platform/content/template.h"
#include "platform/core/component_cast.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/popup_tips.h"
#include "screens/scene_views.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"
#include "screens/ui_framework_components.h"

namespace tw {

namespace {

// One list entry as content writes it: {"template": "templates/ui/screen_game.json",
// "active": true}. `View` is the base its root must carry.
template <class View>
struct ViewEntry {
  // The wrapper adds no data. Both lists hold SceneView, and the template argument alone lets
  // FieldTraits tell a screen entry from a popup entry.
  SceneView entry;
};

template <class View>
bool IsView(const Component& c) {
  // A plain function, so that ParseView can put its address in a ComponentCheck.
  return ComponentCast<View>(&c) != nullptr;
}

// A template without its view on the root would be built and never registered: the
// screen or popup the game asks for by class would then be missing, so refuse it here.
template <class View>
TemplateHandle::Weak ParseView(const ContentValue& v, const FieldContext& ctx, const char* kind) {
  // This local handle holds the template during the check. The caller gets only a weak one, so a
  // parsed entry does not keep the template loaded by itself.
  TemplateHandle t = ctx.LoadTemplate(v);
  const ComponentCheck check{typeid(View), &IsView<View>};
  // Object 0 is the root, so a view on a child does not count. A screen entry whose root carries
  // only a PopupBase passes through the whole loop and reaches Fail.
  for (const TemplateComponent& c : t->components())
    if (c.object == 0 && c.type && c.type->Fits(check)) return t.weak();
  // No return follows, so the function relies on Fail not coming back.
  ctx.Fail(std::string(kind) + " template " + t.path() + " has no " + kind + " on its root");
}

template <class View>
std::vector<SceneView> Entries(const std::vector<ViewEntry<View>>& list) {
  // Keeps the order in which content lists the views.
  std::vector<SceneView> out;
  for (const auto& e : list) out.push_back(e.entry);
  return out;
}

template <class View>
struct ViewEntryTraits {
  struct Stored {
    TemplateHandle::Weak view;
    bool active = false;
  };
  static constexpr bool kIsReference = true;
  static Stored Parse(const ContentValue& v, const FieldContext& ctx, const char* kind) {
    detail::ExpectMembers(v, ctx, {"template", "active"});
    const ContentValue t = v.Find("template");
    // An absent template and an explicit null end in the same error, reported at the "template"
    // member rather than at the whole entry.
    if (!t.present() || t.isNull()) ctx.Member("template").Fail("missing");
    // The initialiser leaves out active, which is therefore false until ReadMember sets it.
    Stored s{ParseView<View>(t, ctx.Member("template"), kind)};
    ReadMember(v, ctx, "active", s.active);
    return s;
  }
  static ViewEntry<View> Resolve(const Stored& s, const InstanceLinks&) {
    // Locking gives the SceneView a strong handle again. The links go unused, because an entry
    // names a template and not another object of the instance.
    return {SceneView{TemplateHandle(s.view.lock()), s.active}};
  }
};

}  // namespace

// This and the popup specialisation must stay above RegisterGameViewComponents, whose setters take
// vectors of these entries: C++ wants a specialisation declared before its first implicit use.
template <>
struct FieldTraits<ViewEntry<ScreenBase>> : ViewEntryTraits<ScreenBase> {
  // Hides the inherited three-argument Parse and supplies the word for its error text, as in
  // "screen template ... has no screen on its root".
  static Stored Parse(const ContentValue& v, const FieldContext& ctx) {
    return ViewEntryTraits::Parse(v, ctx, "screen");
  }
};

template <>
struct FieldTraits<ViewEntry<PopupBase>> : ViewEntryTraits<PopupBase> {
  static Stored Parse(const ContentValue& v, const FieldContext& ctx) {
    return ViewEntryTraits::Parse(v, ctx, "popup");
  }
};

void RegisterGameViewComponents(ComponentRegistry& registry) {
  // The screen and popups check nothing before they use what they are given, so content
  // must give all of it; only the canvas switch during the cover is left to the layout.
  ComponentType<ScreenGame>(registry, ScreenGame::ClassName)
      .Required("btnReset", &ScreenGame::btnReset)
      .Required("btnHome", &ScreenGame::btnHome)
      .Required("btnBack", &ScreenGame::btnBack)
      .Required("btnBrain", &ScreenGame::btnBrain)
      .Required("btnTip", &ScreenGame::btnTip)
      .Required("btnSkip", &ScreenGame::btnSkip)
      .Required("btnAddBrain", &ScreenGame::btnAddBrain)
      .Required("btnShop", &ScreenGame::btnShop)
      .Required("tmpBrain", &ScreenGame::tmpBrain)
      .Required("tmpLevel", &ScreenGame::tmpLevel)
      .Required("imgCover", &ScreenGame::imgCover)
      .Required("imgBg", &ScreenGame::imgBg)
      .Required("tfDone", &ScreenGame::tfDone)
      .Required("tipViewAdGO", &ScreenGame::tipViewAdGO)
      .Required("tipBrainGO", &ScreenGame::tipBrainGO)
      .Required("skipViewAdGO", &ScreenGame::skipViewAdGO)
      .Required("skipBrainGO", &ScreenGame::skipBrainGO)
      .Required("tmpNumberAdToSkip", &ScreenGame::tmpNumberAdToSkip)
      .Optional("myCanvas", &ScreenGame::myCanvas)
      .Optional("tipOpenGO", &ScreenGame::tipOpenGO);

  // A named local rather than a temporary, so that PopupBaseFields can add the shared popup fields
  // before the popup's own follow in the chain.
  ComponentType<PopupResult> result(registry, PopupResult::ClassName);
  PopupBaseFields(result)
      .Required("btnNext", &PopupResult::btnNext)
      .Required("btnAds75Brains", &PopupResult::btnAds75Brains)
      .Required("btnLike", &PopupResult::btnLike)
      .Required("btnDislike", &PopupResult::btnDislike)
      .Required("tmpBrainReward", &PopupResult::tmpBrainReward)
      .Required("tmpContent", &PopupResult::tmpContent)
      .Required("objReward", &PopupResult::objReward)
      .Optional("objLikeChosen", &PopupResult::objLikeChosen)
      .Optional("objDislikeChosen", &PopupResult::objDislikeChosen);

  ComponentType<PopupTips> tips(registry, PopupTips::ClassName);
  PopupBaseFields(tips)
      .Required("tmpTips", &PopupTips::tmpTips)
      .Required("imgTips", &PopupTips::imgTips)
      .Required("transParrentTips", &PopupTips::transParrentTips)
      .Required("btnShowAds", &PopupTips::btnShowAds)
      .Required("btnClose", &PopupTips::btnClose);

  // The two view lists use setters instead of member pointers, because content is parsed into
  // typed entries while SceneViews stores plain SceneView values. Each setter replaces the whole
  // list.
  ComponentType<SceneViews>(registry, SceneViews::ClassName)
      .Optional("objects", &SceneViews::objects)
      .Field("screens", [](SceneViews& s, std::vector<ViewEntry<ScreenBase>> list) { s.screens = Entries(list); })
      .Field("popups", [](SceneViews& s, std::vector<ViewEntry<PopupBase>> list) { s.popups = Entries(list); })
      .Required("screenManager", &SceneViews::screenManager)
      .Required("popupManager", &SceneViews::popupManager)
      .Required("screenParent", &SceneViews::screenParent)
      .Required("popupParent", &SceneViews::popupParent);
}

}  // namespace tw
