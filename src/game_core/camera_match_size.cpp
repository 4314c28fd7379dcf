/*
 * Sets the orthographic size of the camera on the same object once, in Start, from the screen's
 * size at that moment.
 */
#include "game_core/camera_match_size.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tw {

// The result is half the visible height: 1080 units on a 540 by 960 screen give 1080 / 540 x 0.5 x
// 960 = 960.
float CameraMatchSize::OrthographicSizeFor(float width, float screenWidth, float screenHeight) {
  return width / screenWidth * 0.5f * screenHeight;
}

void CameraMatchSize::Start() {
  Camera* cam = gameObject()->GetComponent<Camera>();
  if (!cam) {
    log::Error("CameraMatchSize on {} has no Camera", gameObject()->Path());
    return;
  }
  // A zero-wide screen (a window minimised before the first frame) would give infinity.
  if (Screen::width() <= 0) return;
  cam->SetOrthographicSize(OrthographicSizeFor(sceneWidth, static_cast<float>(Screen::width()),
                                               static_cast<float>(Screen::height())));
}

}  // namespace tw
