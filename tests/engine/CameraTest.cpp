#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {
void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST(Camera, ScreenAndWorldAtTwoScreenSizes) {
  struct Case {
    int w, h;
    float halfHeight;
    Vec2 position;
  };
  const Case cases[] = {{540, 960, 5.f, {0, 0}}, {1080, 2340, 5.5f, {1.f, -2.f}}};
  for (const Case& c : cases) {
    Camera cam;
    cam.SetScreenSize(c.w, c.h);
    cam.SetHalfHeight(c.halfHeight);
    cam.SetPosition(c.position);
    const float halfWidth = c.halfHeight * float(c.w) / float(c.h);
    EXPECT_NEAR(cam.HalfWidth(), halfWidth, 1e-4f);
    // The screen's centre is the camera's position; its top left is up and to the left (y up).
    ExpectNear(cam.ScreenToWorld({c.w / 2.f, c.h / 2.f}), c.position);
    ExpectNear(cam.ScreenToWorld({0, 0}), c.position + Vec2{-halfWidth, c.halfHeight});
    ExpectNear(cam.ScreenToWorld({float(c.w), float(c.h)}),
               c.position + Vec2{halfWidth, -c.halfHeight});
    ExpectNear(cam.WorldToScreen(c.position + Vec2{1, 1}),
               {c.w / 2.f + cam.PixelsPerUnit(), c.h / 2.f - cam.PixelsPerUnit()});
    const Vec2 p{123.5f, 456.25f};
    ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(p)), p);
  }
}

TEST(CanvasScaler, BlendsWidthAndHeightInLogSpace) {
  CanvasScaler s;
  s.SetReference({1080, 1920}, 0.5f);
  s.SetScreenSize(540, 960);
  EXPECT_NEAR(s.ScaleFactor(), 0.5f, 1e-5f);
  // A taller phone: width ratio 1, height ratio 2340/1920; halfway in log space is their
  // geometric mean.
  s.SetScreenSize(1080, 2340);
  EXPECT_NEAR(s.ScaleFactor(), std::sqrt(2340.f / 1920.f), 1e-4f);
  s.SetReference({1080, 1920}, 0.f);
  EXPECT_NEAR(s.ScaleFactor(), 1.f, 1e-5f);
  // Canvas positions are measured from the centre, y up.
  ExpectNear(s.CanvasToScreen({0, 0}), {540, 1170});
  ExpectNear(s.CanvasToScreen({100, 100}), {640, 1070});
  ExpectNear(s.ScreenToCanvas(s.CanvasToScreen({-321, 77})), {-321, 77});
}
