// The survival family's own components, which every survival level's template may use.
#include "levels/level_registry.h"
#include "levels/save/draw_physic_input.h"
#include "levels/save/hand_tutorial.h"
#include "levels/save/line_physic.h"
#include "levels/save/sg_girl.h"
#include "platform/content/component_type.h"
#include "platform/physics/polygon_colliders2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite_field.h"

namespace tw {

namespace {

template <class H>
void DrawInputType(ComponentRegistry& r) {
  // The handler's draw member is protected, so the template's reference goes in through SetDraw;
  // isActive is the same switch that a level's StartLevel turns off.
  ComponentType<H>(r, H::ClassName).Field("isActive", &H::isActive).Field("draw", &H::SetDraw);
}

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  // Registered on its own so that a template can make an object deadly without a class for it; its
  // OnHitCharacter is empty, so such a hit makes no sound of its own.
  ComponentType<EnemyOject>(r, EnemyOject::ClassName);
  // isDead is exposed through a getter because the girl changes it herself, in OnDead and
  // OnEnable; isWin is a setting that makes OnDead return at once.
  ComponentType<Sg_girl>(r, Sg_girl::ClassName)
      .Optional("objShadow", &Sg_girl::objShadow)
      .Field("visual", &Sg_girl::visual)
      .Field("isWin", &Sg_girl::isWin)
      .Getter("isDead", [](const Sg_girl& g) { return g.isDead; });
  // The base look is usable too: nothing changes on screen and the loss follows 1.5 s after the
  // death.
  ComponentType<Sg_Girl_Visual>(r, Sg_Girl_Visual::ClassName);
  ComponentType<Sg_Girl_Sprite>(r, Sg_Girl_Sprite::ClassName)
      .Field("spriteWin", &Sg_Girl_Sprite::spriteWin)
      .Field("spriteLose", &Sg_Girl_Sprite::spriteLose)
      .Field("tfDie", &Sg_Girl_Sprite::tfDie);
  // animDeadDuation and scaleTime belong together, as their quotient is the delay before the loss:
  // 1.7 / 2 gives 0.85 s.
  ComponentType<Sg_Girl_Armature>(r, Sg_Girl_Armature::ClassName)
      .Field("anim", &Sg_Girl_Armature::anim)
      .Field("animIdle", &Sg_Girl_Armature::animIdle)
      .Field("animDead", &Sg_Girl_Armature::animDead)
      .Field("animWin", &Sg_Girl_Armature::animWin)
      .Field("animDeadDuation", &Sg_Girl_Armature::animDeadDuation)
      .Field("scaleTime", &Sg_Girl_Armature::scaleTime);
  ComponentType<HandTutorial>(r, HandTutorial::ClassName)
      .Field("posStart", &HandTutorial::posStart)
      .Field("posEnd", &HandTutorial::posEnd);
  // pointList and pointCout are left out because the stroke fills them during play.
  ComponentType<LinePhysic>(r, LinePhysic::ClassName)
      .Field("line", &LinePhysic::line)
      .Field("collider", &LinePhysic::collider)
      .Field("rigidbody", &LinePhysic::rigidbody)
      .Field("smooth", &LinePhysic::smooth)
      .Field("maxPoint", &LinePhysic::maxPoint)
      .Getter("IsDraw", [](const LinePhysic& l) { return l.IsDraw; });
  ComponentType<DrawPhysicLine>(r, DrawPhysicLine::ClassName)
      .Field("lineTf", &DrawPhysicLine::lineTf)
      .Field("linePhysicPf", &DrawPhysicLine::linePhysicPf)
      .Getter("isDraw", [](const DrawPhysicLine& d) { return d.isDraw; });
  DrawInputType<DrawPhysicInput>(r);
  DrawInputType<DrawPhysicInputAntiDrag>(r);
}};

}  // namespace

}  // namespace tw
