#include "platform/platform_setup.h"

#include <SDL.h>

#include "platform/audio/audio_components.h"
#include "platform/core/engine_watch.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_components.h"
#include "platform/render/drawable.h"
#include "platform/render/render_components.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/ui/ui_components.h"

namespace tw {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterAudioComponents(registry);
}

void ConnectSubsystems(Engine& engine) {
  // A point query answers topmost first, and "topmost" is whatever the player sees on top.
  Physics2D::Of(engine).SetDrawnAbove([](const Collider2D& a, const Collider2D& b) {
    auto ka = DrawOrderOf(*a.gameObject());
    auto kb = DrawOrderOf(*b.gameObject());
    if (!ka || !kb) return ka.has_value() && !kb.has_value();  // drawn beats not drawn
    return DrawsBefore(*kb, *ka);
  });
  Input::Of(engine).SetWindowToScreen([](float wx, float wy) { return Screen::WindowToScreen({wx, wy}); });
}

void ConnectWindow(Engine& engine, Window& window) {
  Input& input = Input::Of(engine);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.sdlWindow(), &w, &h);
  input.SetWindowSize(static_cast<float>(w), static_cast<float>(h));
  // Looked up at each event: the window may still be read after the engine is gone.
  window.AddEventListener([watched = EngineWatch::Of(engine)](const SDL_Event& e) {
    if (const auto live = watched.lock()) Input::Of(*live).HandleSdlEvent(e);
  });
}

}  // namespace tw
