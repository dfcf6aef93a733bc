#pragma once

#include <string>

#include "engine/render/Color.h"
#include "support/Picture.h"

namespace engine {
class Node;
}

namespace testing_support {

// The share of a canvas part's drawn rectangle (shrunk by a margin, a fraction of its size) in
// the colour: where its node lays it out, what the picture shows there.
float ShareIn(const Picture& pic, engine::Node& root, const std::string& path, engine::Color c,
              int tol, float margin = 0.1f);

}  // namespace testing_support
