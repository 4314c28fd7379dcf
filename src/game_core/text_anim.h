#pragma once
// TextAnim: cycles a text label through frames, such as a loading caption's dots.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/tasks/task.h"

namespace tw {

class Text;

/// Lifetime: a component beside a Text label; its task ends with it.
class TextAnim : public Component {
 public:
  static constexpr const char* ClassName = "TextAnim";

  std::vector<std::string> _contents;
  float _timeInterval = 0;

  void Awake() override;
  void Start() override;
  std::string_view TypeName() const override { return ClassName; }
  int frameShownNext() const { return _id; }

 private:
  Task IAnimate();
  Text* _tmp = nullptr;
  int _id = 0;
};

}  // namespace tw
