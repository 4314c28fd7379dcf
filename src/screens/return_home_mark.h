#pragma once
// ReturnHomeMark: how a scene that hands the player back to the game scene (the dog-rescue
// scene's back button) asks for the home screen instead of the start screen.
#include "platform/core/component.h"

namespace tw {

class Engine;

/// Lifetime: lives in the persistent scene from LeaveReturnHomeMark until the next game
/// scene's screen manager takes it at its start.
class ReturnHomeMark final : public Component {
 public:
  std::string_view TypeName() const override { return "ReturnHomeMark"; }
};

/// Leaves the mark for the game scene loaded next; one mark however often it is called.
void LeaveReturnHomeMark(Engine& engine);
/// Whether a mark was left; it is used up by the answer.
bool TakeReturnHomeMark(Engine& engine);

}  // namespace tw
