#pragma once
// Component types and a scratch content folder shared by the content loader tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/component_type.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/temp_dir.h"

namespace tw::testing {

enum class Mode { Main, Save, Erase };

/// Plain values of every kind.
struct Dial : Component {
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Mode mode = Mode::Main;
  Vec2 size{};
  Vec3 offset{};
  Color tint = Color::White();
  std::vector<int> numbers;
  std::vector<Mode> modes;
  float scaled = 0;  // set through a member-function setter
  void SetScaled(float v) { scaled = v * 10; }
};

/// A required value field and a lambda setter.
struct Gauge : Component {
  int max = 0;
  std::string title;
};

/// References of every kind; Awake records what it could already see.
struct Link : Component {
  Ref<GameObject> target;
  Ref<Dial> dial;
  Ref<Transform> tf;
  std::vector<Ref<GameObject>> items;
  TemplateHandle prefab;
  AssetPath sprite;
  bool wiredAtAwake = false;
  void Awake() override { wiredAtAwake = target && dial && (!tf.expired() || items.empty()); }
};

inline void RegisterTestTypes(ComponentRegistry& registry) {
  DefineEnumNames<Mode>({{"main", Mode::Main}, {"save", Mode::Save}, {"erase", Mode::Erase}});
  ComponentType<Dial>(registry, "Dial")
      .Field("count", &Dial::count)
      .Field("speed", &Dial::speed)
      .Field("on", &Dial::on)
      .Field("label", &Dial::label)
      .Field("mode", &Dial::mode)
      .Field("size", &Dial::size)
      .Field("offset", &Dial::offset)
      .Field("tint", &Dial::tint)
      .Field("numbers", &Dial::numbers)
      .Field("modes", &Dial::modes)
      .Field("scaled", &Dial::SetScaled);
  ComponentType<Gauge>(registry, "Gauge")
      .Required("max", &Gauge::max)
      .Field("title", [](Gauge& g, std::string t) { g.title = "[" + t + "]"; });
  ComponentType<Link>(registry, "Link")
      .Field("target", &Link::target)
      .Field("dial", &Link::dial)
      .Optional("tf", &Link::tf)
      .Optional("items", &Link::items)
      .Optional("prefab", &Link::prefab)
      .Optional("sprite", &Link::sprite);
}

/// A content folder in the temp directory, removed with the object.
class ScratchContent {
 public:
  const std::filesystem::path& root() const { return dir_.path(); }
  void Write(const std::string& path, const std::string& text) const {
    const auto file = root() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  test::TempDir dir_;
};

}  // namespace tw::testing
