#include "game_core/loading_control.h"

#include "game_core/remote_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace tw {

void LoadingControl::Start() {
  // The desktop window is portrait already and cannot turn, so there is nothing to lock.
  if (RemoteSettings* remote = RemoteSettings::Instance()) {
    time = remote->time_load_startapp;
  } else {
    log::Error("no RemoteSettings in the loading scene: holding 0 s");
    time = 0;
  }
  if (time < 0) time = kFallbackHold;
  LoadScene(kGameSceneIndex);
}

void LoadingControl::LoadScene(int id) { StartTask(IELoadScene(id)); }

Task LoadingControl::IELoadScene(int id) {
  log::Info("IELoadScene");
  co_await WaitSeconds{0.1f};
  async = engine().LoadSceneAsync(id);
  if (!async) co_return;  // the engine has said which index is missing
  async->allowSceneActivation = false;
  // A held load stops at exactly 0.9.
  // Named, not a temporary of the co_await: this compiler mishandles captured temporaries there.
  WaitUntil held{[op = async] { return op->progress == 0.9f; }};
  co_await held;
  co_await WaitSeconds{static_cast<float>(time)};
  async->allowSceneActivation = true;
}

}  // namespace tw
