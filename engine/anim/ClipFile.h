#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AssetStore;

// Reads an animator's clip file (ext::kClip, format in docs/animation.md). Throws AssetError
// naming the address, the place in the file and the field when the text is not a valid clip.
AnimatorController ParseAnimatorController(std::string_view text, const std::string& address);

// Lets the store load AnimatorController assets from clip files.
void RegisterAnimationLoaders(AssetStore& store);

}  // namespace engine
