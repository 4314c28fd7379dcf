/*
 * Builds UI objects from code: PlaceRect makes and places the rect, and PlaceLabel puts a Text on
 * such an object.
 */
#include "platform/ui/ui_build.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace tw {

GameObject* PlaceRect(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent, true);
  if (parent) o->SetLayer(parent->layer());
  RectTransform* rt = o->rectTransform();
  // With both anchors on one point the rect doesn't stretch with its parent, so the size delta set
  // below is the full size.
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return o;
}

Text* PlaceLabel(Engine& e, GameObject* parent, const char* name, std::string text, Vec2 anchor, Vec2 pos,
                 Vec2 size, int fontSize, Color colour) {
  auto* t = PlaceRect(e, parent, name, anchor, pos, size)->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetColor(colour);
  t->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace tw
