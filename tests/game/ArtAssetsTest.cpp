// The shipped art, through the real app's asset store and component types: every template and
// clip loads, every atlas and picture is drawn cleanly, and each hamster kind, decoration, box
// and effect has the looks and states the game asks for by name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SvgRaster.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FindComponent.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateLoader.h"
#include "game/startup/PreLoadSystem.h"
#include "game/tables/HamsterTable.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

constexpr const char* kHamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";
constexpr const char* kPhotoAtlas = "SpriteAtlas/PhotoAtlas.atlas.json";
constexpr const char* kPropsAtlas = "SpriteAtlas/PropsAtlas.atlas.json";
constexpr const char* kIconAtlas = "SpriteAtlas/BackgroundIconAtlas.atlas.json";

// The software renderer overflows on a textured quad much larger than 800 pixels a side, so
// art is cut into pictures of at most this many SVG units (docs/art.md).
constexpr double kLargestPicture = 420;

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The booted app: its asset store knows every loader and component type the game registers.
class ArtAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Booted()) << h.BootError();
    // Instances live under a holder that outlasts the loading scene's change to the game scene.
    holder_ = &h.Engine().Scenes().Active().CreateNode("ArtUnderTest");
    holder_->SetDontDestroyOnLoad();
    // The game's own preload of every bundle runs beside the test; it must be over before the
    // process ends, or its workers outlive the engine.
    ASSERT_TRUE(h.RunUntil([] { return game::PreLoadSystem::Preloaded(); }));
  }

  AssetStore& Store() { return h.Engine().Assets(); }

  std::vector<std::string> Files(const char* folder, std::string_view ext) {
    std::vector<std::string> out;
    for (const std::string& a : Store().List(folder))
      if (EndsWith(a, ext)) out.push_back(a);
    return out;
  }

  // Loads to the end; null after reporting why not.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& address) {
    Task<std::shared_ptr<const T>> t = Store().Load<T>(address);
    if (!h.RunUntil([&] { return t.IsDone(); })) {
      ADD_FAILURE() << address << ": never finished loading";
      return nullptr;
    }
    try {
      return t.Result();
    } catch (const std::exception& e) {
      ADD_FAILURE() << address << ": " << e.what();
      return nullptr;
    }
  }

  // An instance in the active scene, with its animators' clips and its sprites loaded.
  Node* Spawn(const std::string& address) {
    std::shared_ptr<const ObjectTemplate> t;
    try {
      t = LoadTemplateNow(Store(), address);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      return nullptr;
    }
    Node& n = Instantiate(*t, *holder_);
    bool settled = h.RunUntil([&] {
      bool busy = false;
      Walk(n, [&](Node& x) {
        for (auto* a : x.GetComponents<Animator>()) busy |= a->IsLoading();
        for (auto* r : x.GetComponents<SpriteRenderer>()) busy |= r->IsLoading();
      });
      return !busy;
    });
    EXPECT_TRUE(settled) << address << ": its clips or sprites never finished loading";
    return &n;
  }

  static void Walk(Node& n, const std::function<void(Node&)>& fn) {
    fn(n);
    for (const auto& c : n.Children()) Walk(*c, fn);
  }

  Harness h;

 private:
  Node* holder_ = nullptr;
};

// Every state of an animator's clips, or an empty set when it has none.
std::set<std::string> States(const Animator* a) {
  std::set<std::string> out;
  if (a && a->Controller())
    for (const auto& c : a->Controller()->states) out.insert(c.name);
  return out;
}

}  // namespace

TEST_F(ArtAssets, EveryTemplateAndClipLoads) {
  std::vector<std::string> templates = Files("Prefab", ".tmpl.json");
  for (const auto& a : Files("Animate", ".tmpl.json")) templates.push_back(a);
  for (const std::string& address : templates) {
    SCOPED_TRACE(address);
    EXPECT_NO_THROW(LoadTemplateNow(Store(), address));
  }

  // A clip's frames are names in its atlas: each must be there, or the look shows nothing.
  std::vector<std::string> clips = Files("Prefab", ".anim.json");
  for (const auto& a : Files("Animate", ".anim.json")) clips.push_back(a);
  for (const std::string& address : clips) {
    auto clip = Load<AnimatorController>(address);
    if (!clip) continue;
    for (const AnimationClip& state : clip->states) {
      for (const SpriteFrame& f : state.frames) {
        if (f.sprite.atlas.empty()) {
          EXPECT_TRUE(Store().Exists(f.sprite.sprite)) << address << " " << state.name;
          continue;
        }
        auto atlas = Load<SpriteAtlas>(f.sprite.atlas);
        EXPECT_TRUE(atlas && atlas->GetSprite(f.sprite.sprite))
            << address << " state " << state.name << ": no sprite " << f.sprite.Key();
      }
    }
  }
}

TEST_F(ArtAssets, EveryAtlasAndPictureIsDrawnCleanly) {
  std::vector<std::string> atlases = Files("SpriteAtlas", ".atlas.json");
  EXPECT_EQ(atlases.size(), 4u);
  for (const std::string& address : atlases) EXPECT_NE(Load<SpriteAtlas>(address), nullptr);

  std::vector<std::string> svgs = Files("Art", ".svg");
  for (const auto& a : Files("SpriteAtlas", ".svg")) svgs.push_back(a);
  for (const std::string& address : svgs) {
    SCOPED_TRACE(address);
    const std::string text = Store().ReadFile(address);
    SvgSize size;
    ASSERT_NO_THROW(size = ReadSvgDesignSize(text));
    EXPECT_LE(std::max(size.width, size.height), kLargestPicture) << "cut it into tiles";
    EXPECT_EQ(SvgReaderWarnings(text), std::vector<std::string>{});
    // Small, so that the whole set is quick; what matters is that the reader draws something.
    SurfacePtr s = RasteriseSvg(text, RasterPixels(size, 0.25));
    ASSERT_NE(s, nullptr);
    int drawn = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        drawn += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 16;
    EXPECT_GT(drawn, s->w * s->h / 50) << "the picture came out (nearly) empty";
  }
}

TEST_F(ArtAssets, EveryHamsterKindHasItsPictureLookRunnerAndPhoto) {
  const game::HamsterTable table(Store().ReadFile("Table/HamsterTable.json"));
  auto flat = Load<SpriteAtlas>(kHamsterAtlas);
  auto photos = Load<SpriteAtlas>(kPhotoAtlas);
  ASSERT_TRUE(flat && photos);
  ASSERT_EQ(table.GetListID().size(), 30u);
  std::set<std::string> assets;
  for (const std::string& id : table.GetListID()) {
    SCOPED_TRACE(id);
    const std::string asset = table.Asset(id);
    ASSERT_FALSE(asset.empty());
    EXPECT_TRUE(assets.insert(asset).second) << "two kinds share the look " << asset;
    EXPECT_NE(flat->GetSprite(asset), nullptr);
    EXPECT_NE(photos->GetSprite(table.Photo(id)), nullptr);

    Node* look = Spawn("Animate/Hamster/" + asset + ".tmpl.json");
    ASSERT_NE(look, nullptr);
    const Animator* a = FindComponent<Animator>(*look, "Body");
    const auto states = States(a);
    EXPECT_TRUE(states.count("Idle") && states.count("Speed")) << asset << " needs Idle and Speed";

    Node* run = Spawn("Animate/HamsterRun/" + asset + "_Run.tmpl.json");
    ASSERT_NE(run, nullptr);
    const SpriteRenderer* body = FindComponent<SpriteRenderer>(*run, "Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetSprite(), nullptr);
    // Runners share a 1.4-wide lane with the lanes beside it: even the largest kind (scale 1.25)
    // must keep within it.
    EXPECT_LT(body->GetSprite()->WorldSize().x * table.Scale(id), 1.1f);
  }
}

TEST_F(ArtAssets, AnimatedLooksHaveTheStatesTheGamePlays) {
  struct Case {
    const char* address;
    const char* path;  // of the animator in the template
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {"Animate/Box/Box_blue.tmpl.json", "Body", {"Drop"}},
      {"Animate/Box/Box_blue.tmpl.json", "Body/Sprite", {"Wobble"}},
      {"Animate/Box/Box_yellow.tmpl.json", "Body", {"Drop"}},
      {"Animate/Box/Box_yellow.tmpl.json", "Body/Sprite", {"Wobble"}},
      {"Prefab/Background/Shed.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/Background/Wheel.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/Background/Home.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/Background/Food.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/Background/Forest.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/Background/Sawdust.tmpl.json", "Body", {"wait", "show"}},
      {"Prefab/UI/PopupSpeedUp.tmpl.json", "Title", {"SpeedUpShow"}},
      {"Prefab/UI/PopupSpeedUp.tmpl.json", "SpeedLine", {"SpeedLine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " " + c.path);
    Node* n = Spawn(c.address);
    ASSERT_NE(n, nullptr);
    const auto states = States(FindComponent<Animator>(*n, c.path));
    for (const std::string& s : c.states) EXPECT_TRUE(states.count(s)) << "no state " << s;
  }

  // The decorations' album icons, and the pictures the game swaps in by name.
  auto icons = Load<SpriteAtlas>(kIconAtlas);
  auto props = Load<SpriteAtlas>(kPropsAtlas);
  ASSERT_TRUE(icons && props);
  for (const char* deco : {"Shed", "Wheel", "Home", "Food", "Forest", "Sawdust"})
    EXPECT_NE(icons->GetSprite(deco), nullptr) << deco;
  for (const char* name : {"Coin", "Sparkle", "Flag", "Flag_g", "Shed", "Shed_g", "Place",
                           "Place_Same", "Place_Target", "LevelBadge", "RunPlace_Free",
                           "RunPlace_Busy", "RunPlace_Sawdust_Free", "RunPlace_Sawdust_Busy"})
    EXPECT_NE(props->GetSprite(name), nullptr) << name;
}

// The pool takes an effect back when its root emitter stops, whichever effect of the folder it is.
TEST_F(ArtAssets, EachEffectIsOverWhenItsRootEmitterStops) {
  const std::vector<std::string> effects = Files("Prefab/Particle", ".tmpl.json");
  ASSERT_FALSE(effects.empty());
  for (const std::string& address : effects) {
    SCOPED_TRACE(address);
    Node* n = Spawn(address);
    ASSERT_NE(n, nullptr);
    const ParticleEmitter* root = n->GetComponent<ParticleEmitter>();
    ASSERT_NE(root, nullptr) << "the pool waits on the root's emitter";
    EXPECT_GT(root->Settings().count, 0);
    Walk(*n, [&](Node& x) {
      for (const ParticleEmitter* e : x.GetComponents<ParticleEmitter>())
        EXPECT_LE(e->Settings().lifetime.max, root->Settings().lifetime.max) << x.Name();
    });
  }
}

TEST_F(ArtAssets, TheStadiumIsLaidOutForTheLapGeometry) {
  Node* meadow = Spawn("Prefab/Game/Meadow.tmpl.json");
  ASSERT_NE(meadow, nullptr);

  // The track's pictures together are centred on the world's origin and reach past the lane's
  // outer edge (4.4 + 0.7) on every side.
  Node* track = meadow->Find("Track");
  ASSERT_NE(track, nullptr);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int tiles = 0;
  for (const auto& c : track->Children()) {
    auto* r = c->GetComponent<SpriteRenderer>();
    Vec2 corners[4];
    if (!r || !r->WorldCorners(corners)) continue;
    ++tiles;
    for (const Vec2& p : corners) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  ASSERT_GT(tiles, 0);
  EXPECT_NEAR(minX + maxX, 0, 0.05f);
  EXPECT_NEAR(minY + maxY, 0, 0.05f);
  EXPECT_GT(maxX, 5.1f);
  EXPECT_GT(maxY, 3.f + 5.1f);

  // The goal line is a trigger right across the left lane, below the upper half circle.
  Node* goal = meadow->Find("SpriteGoal");
  ASSERT_NE(goal, nullptr);
  const BoxCollider2D* trigger = goal->GetComponent<BoxCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger());
  const Bounds2D b = trigger->WorldBounds();
  EXPECT_LE(b.min.x, -4.4f - 0.7f);
  EXPECT_GE(b.max.x, -4.4f + 0.7f);
  EXPECT_LT(b.max.y, 3.f);
  EXPECT_GT(b.min.y, -3.f);

  // The nodes the decorations and the run group work with.
  for (const char* path : {"BasicStart", "BasicGoal", "Deco", "Track/ParticleFull"})
    EXPECT_NE(meadow->Find(path), nullptr) << path;
  EXPECT_NE(FindComponent<SpriteRenderer>(*meadow, "BasicStart"), nullptr);
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(
        FindComponent<SpriteRenderer>(*meadow, "Track/RunPlaces/RunPlace" + std::to_string(i)),
        nullptr)
        << i;
}
