#pragma once
// Scenes built from content files.
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace tw {

class Engine;
class GameObject;

/// Builds the objects of a scene file into the active scene through the engine's
/// library; parsed on first use only. Returns the first root. Throws ContentError.
GameObject* LoadSceneFile(Engine& engine, std::string_view contentPath);

/// A build-list entry whose objects come from a scene file: it parses while a background
/// load holds back activation, and builds on activation. A broken file logs its error and
/// leaves the scene empty, since a frame cannot be unwound.
SceneEntry SceneFromFile(Engine& engine, std::string name, std::string contentPath);

}  // namespace tw
