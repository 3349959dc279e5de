// A scene fragment: a file of objects made into the running scene at run time (a
// screen of the engine's or the game's: an ad, the parental gate), found beside the
// build's scene files, or in the built-in asset folder when that has none of the name.
#pragma once
#include <string_view>

#include "platform/scene/SceneFile.hpp"

namespace platform {

SceneLoadResult load_fragment(Engine& engine, std::string_view name);
// The fragment's root of that name, or null (and the rest removed) when the file did
// not load cleanly or has no such root.
GameObject* load_fragment_root(Engine& engine, std::string_view file, std::string_view root);

}  // namespace platform
