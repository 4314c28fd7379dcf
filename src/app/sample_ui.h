#pragma once
// The text labels and the button of the sample scene.

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tw::app {

/// Adds a Latin and a Hindi label and a labelled button to the sample scene's canvas.
void AddSampleUi(Engine& engine, GameObject* canvas);

}  // namespace tw::app
