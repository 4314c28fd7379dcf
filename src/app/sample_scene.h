#pragma once
// The "sample" scene: a small scene built in code that shows every kind of drawable.
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace tw::app {

/// The content folder: $TW_CONTENT_DIR when set, else the source tree's content/.
std::string ContentPath(std::string_view relative);

/// A world camera and a UI camera, a background, SVG sprites (one turned about y, one
/// masked), a line, textured meshes and a canvas with images.
SceneEntry SampleScene();

}  // namespace tw::app
