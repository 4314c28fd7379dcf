#pragma once
// Pause, focus and quit of the application, passed to the components that care.
namespace tw {

class Engine;

/// Mixed into a component that reacts to the application going to the background.
class ApplicationListener {
 public:
  virtual ~ApplicationListener() = default;
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
};

/// Called by the front end (window, scenario runner); reach every live listener.
void SendApplicationPause(Engine& engine, bool paused);
void SendApplicationFocus(Engine& engine, bool focused);
void SendApplicationQuit(Engine& engine);

}  // namespace tw
