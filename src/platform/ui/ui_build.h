#pragma once
// Small builders for UI made in code (samples, the local ad overlay).
#include <string>

#include "platform/math/vec.h"

namespace tw {

class Engine;
class GameObject;
class Text;

/// A new UI object under `parent`, anchored at one point with its centre `pos` canvas units
/// from there, `size` big.
GameObject* PlaceRect(Engine& engine, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size);

/// A centred label on a new UI object. It is read, not pressed: taps go to what lies beneath.
Text* PlaceLabel(Engine& engine, GameObject* parent, const char* name, std::string text, Vec2 anchor, Vec2 pos,
                 Vec2 size, int fontSize, Color colour);

}  // namespace tw
