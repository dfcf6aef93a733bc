// The world's pictures are drawn at the size they show, pixel for pixel, also after the window
// changed its size: none stays a scaled copy of the picture made for the old size.
#include <gtest/gtest.h>

#include "engine/assets/PictureSizes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UprightQuad.h"
#include "game/startup/GameSystem.h"
#include "support/Harness.h"
#include "support/RecordingRenderer.h"

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::RecordingRenderer;

namespace {

// What a frame would draw, without drawing it: how many upright pictures, and how many of them
// would be scaled from a texture of another size.
struct Copies {
  int upright = 0, scaled = 0;
};

Copies Count(Harness& h) {
  RecordingRenderer r;
  r.width = h.Engine().MainCamera().ScreenWidth();
  r.height = h.Engine().MainCamera().ScreenHeight();
  engine::RenderScenes(h.Engine().Scenes(), h.Engine().MainCamera(), r, {});
  Copies c;
  for (const auto& d : r.draws) {
    if (!d.texture) continue;
    const auto copy =
        engine::AsUprightCopy(d.vertices, d.indices, d.texture->Width(), d.texture->Height());
    if (!copy) continue;
    ++c.upright;
    c.scaled += copy->scaled;
  }
  return c;
}

// Frames until no picture is being made any more.
bool Settle(Harness& h) {
  int quiet = 0;
  return h.RunUntil([&] { return (engine::SizedArt::Pending() == 0 ? ++quiet : quiet = 0) > 3; });
}

}  // namespace

TEST(ResizedWindow, PicturesAreDrawnAtTheirNewSizes) {
  struct Case {
    const char* what;
    int width, height;
  };
  const Case cases[] = {
      {"larger, the same shape", 1080, 1920},
      {"a taller phone", 1080, 2340},
      {"smaller", 360, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(
        [] { return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started(); }));
    ASSERT_TRUE(Settle(h));
    const Copies before = Count(h);
    ASSERT_GE(before.upright, 10);
    EXPECT_EQ(before.scaled, 0);

    h.App().Platform().ResizeWindow(c.width, c.height);
    h.RunFrames(1);
    ASSERT_EQ(h.Engine().MainCamera().ScreenWidth(), c.width);
    ASSERT_EQ(h.Engine().MainCamera().ScreenHeight(), c.height);
    // The old pictures stand in, scaled, while the new sizes are made...
    EXPECT_GT(Count(h).scaled, 0);
    ASSERT_TRUE(Settle(h));
    // ...and then every one is a plain copy again.
    const Copies after = Count(h);
    EXPECT_GE(after.upright, 10);
    EXPECT_EQ(after.scaled, 0);
  }
}
