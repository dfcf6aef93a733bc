/*
 * Checks how sprite renderers turn into recorded draws, how they take sprites by address, fade,
 * and read template settings. Each test builds nodes in an EngineFixture, and the drawing tests
 * pass its scenes and main camera through RenderScenes into a RecordingRenderer, whose draws are
 * compared by texture, vertex and colour. Draw order and quad corners are table driven, one row
 * per case. The address tests mostly load through ManualSprites, so the test decides when a load
 * ends. The sorting layers are static state, so tests that change them do it through LayerGuard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/RegisterComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RecordingRenderer;

namespace {

// A sprite on a texture object with no GPU side: enough to be drawn into a recording renderer.
SpritePtr MakeSprite(std::string name, PixelRect rect = {0, 0, 100, 100}, Vec2 pivot = {.5f, .5f},
                     int texW = 100, int texH = 100) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // A fresh Texture for each sprite, so that its address can identify the sprite in the recorded
  // draws.
  s->texture = std::make_shared<Texture>(nullptr, texW, texH);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

// Puts the game's layer list back for the next test.
struct LayerGuard {
  // The destructor sets the single layer "Default" rather than the list found here, so guards must
  // not be nested: the end of an inner one would also drop the outer one's layers.
  explicit LayerGuard(std::vector<std::string> layers) { SortingLayers::SetOrder(layers); }
  ~LayerGuard() { SortingLayers::SetOrder({"Default"}); }
};

// --- draw order ---

struct NodeSpec {
  // Later specs name their parent by this, and the results are given in it, so it must be unique
  // within a layout.
  std::string name;
  std::string parent;  // empty: a root
  std::string layer = "Default";
  int order = 0;
  bool group = false;  // a SortingGroup with that layer and order, no sprite
};

// The expected names run from first drawn to last. Groups carry no sprite and so do not appear
// there.
struct OrderCase {
  const char* what;
  std::vector<NodeSpec> nodes;
  std::vector<std::string> drawn;
};

// Builds the layout, renders it once and returns the sprite names in the order of their draws. A
// draw only records its texture, so byTexture leads from that pointer back to the name.
std::vector<std::string> DrawnOrder(const std::vector<NodeSpec>& layout) {
  EngineFixture f;
  std::map<std::string, Node*> nodes;
  std::map<const Texture*, std::string> byTexture;
  // Holds each sprite until the function returns, so the texture addresses used as keys stay valid
  // and distinct.
  std::vector<SpritePtr> keep;
  for (const NodeSpec& s : layout) {
    // The at call throws for a parent that has not been built yet, so a layout must list parents
    // before their children.
    Node& n = s.parent.empty() ? f.NewNode(s.name.c_str()) : nodes.at(s.parent)->AddChild(s.name);
    nodes[s.name] = &n;
    if (s.group) {
      n.AddComponent<SortingGroup>(s.layer, s.order);
      continue;
    }
    keep.push_back(MakeSprite(s.name));
    byTexture[keep.back()->texture.get()] = s.name;
    n.AddComponent<SpriteRenderer>(keep.back(), s.layer, s.order);
  }
  RecordingRenderer r;
  RenderScenes(f.engine->Scenes(), f.engine->MainCamera(), r, Color{});
  std::vector<std::string> out;
  // Here at throws for a texture that no spec made, so a stray draw fails the test instead of
  // passing as an empty name.
  for (auto& d : r.draws) out.push_back(byTexture.at(d.texture));
  return out;
}

// GoogleTest finds this overload by the argument's type and prints the description instead of the
// struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class SpriteDrawOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SpriteDrawOrder, FollowsLayerThenOrderThenSceneOrder) {
  // Back has index 0, Default 1 and Front 2, and the layer is compared before the order. Front
  // with -50 is therefore drawn after Default with 0, which is drawn after Back with 50.
  LayerGuard layers({"Back", "Default", "Front"});
  EXPECT_EQ(DrawnOrder(GetParam().nodes), GetParam().drawn) << GetParam().what;
}

// In the first group case the group's own key, Default with 10, places its whole subtree between
// the sprites at 5 and 20. The layers of gHigh and gLow only order those two against each other.
INSTANTIATE_TEST_SUITE_P(
    SpriteRenderer, SpriteDrawOrder,
    testing::Values(
        OrderCase{
            "a later layer is drawn later whatever the order",
            {{"front", "", "Front", -50}, {"back", "", "Back", 50}, {"mid", "", "Default", 0}},
            {"back", "mid", "front"}},
        OrderCase{"within a layer, the order in layer",
                  {{"a", "", "Default", 3}, {"b", "", "Default", -1}, {"c", "", "Default", 1}},
                  {"b", "c", "a"}},
        OrderCase{"equal keys keep scene order, children after parents",
                  {{"p", "", "Default", 0}, {"child", "p", "Default", 0}, {"q", "", "Default", 0}},
                  {"p", "child", "q"}},
        OrderCase{"a sorting group sorts its subtree as one unit by the group's key",
                  {{"g", "", "Default", 10, true},
                   {"gHigh", "g", "Front", 100},
                   {"gLow", "g", "Back", -100},
                   {"before", "", "Default", 5},
                   {"after", "", "Default", 20}},
                  {"before", "gLow", "gHigh", "after"}},
        OrderCase{
            "a group on a back layer stays behind a loose front sprite",
            {{"loose", "", "Default", 0}, {"g", "", "Back", 0, true}, {"inG", "g", "Front", 9}},
            {"inG", "loose"}}));

// Each renderer after the first fails one condition for being drawn: its node is inactive, the
// component is disabled, its alpha is 0, or it has no sprite.
TEST(SpriteRenderer, SkipsWhatIsOffDisabledOrInvisible) {
  EngineFixture f;
  auto shown = MakeSprite("shown"), off = MakeSprite("off"), disabled = MakeSprite("disabled"),
       clear = MakeSprite("clear"), none = MakeSprite("none");
  f.NewNode("shown").AddComponent<SpriteRenderer>(shown);
  Node& offNode = f.NewNode("off");
  offNode.AddComponent<SpriteRenderer>(off);
  offNode.SetActive(false);
  f.NewNode("disabled").AddComponent<SpriteRenderer>(disabled).SetEnabled(false);
  f.NewNode("clear").AddComponent<SpriteRenderer>(clear).SetAlpha(0);
  f.NewNode("empty").AddComponent<SpriteRenderer>();
  RecordingRenderer r;
  RenderScenes(f.engine->Scenes(), f.engine->MainCamera(), r, Color{});
  // This has to stop the test on failure, as the next line would read past the end of an empty
  // list.
  ASSERT_EQ(r.draws.size(), 1u);
  EXPECT_EQ(r.draws[0].texture, shown->texture.get());
}

// --- the drawn quad ---

struct QuadCase {
  const char* what;
  Vec3 parentPosition;
  float rotation;  // z degrees
  Vec3 scale;
  bool flipX, flipY;
  // Corner names refer to the sprite's own space, so a turn can move "bottom left" elsewhere. In
  // the second case the plain corners run from x -0.5 to 1.5; stretched by 2 they run from -1 to
  // 3. The quarter turn takes (x, y) to (-y, x), so (3, 0) becomes (0, 3), and the parent at (1,
  // 2) moves that to (1, 5).
  Vec2 world[4];  // bottom left, bottom right, top right, top left, worked out by hand
  // Expected at the first vertex. A flip swaps the edges of the region: flipX gives u 0.75 instead
  // of 0.25, and flipY gives v 0.25 instead of 0.75.
  Vec2 uvBottomLeft;
};

void PrintTo(const QuadCase& c, std::ostream* os) {
  *os << c.what;
}

class SpriteQuad : public testing::TestWithParam<QuadCase> {};

TEST_P(SpriteQuad, CornersFollowTheWorldTransformAndThePivot) {
  const QuadCase& c = GetParam();
  EngineFixture f;
  // 2 x 1 world units (200 x 100 px at 100 px/unit), pivot a quarter in from the left, on the
  // bottom edge; a region of a larger texture, so texture coordinates are not just 0 and 1.
  auto sprite = MakeSprite("s", {100, 50, 200, 100}, {0.25f, 0.f}, 400, 200);
  // The position sits on the parent and the rotation and scale on the child, so the corners come
  // out right only when the whole chain of transforms is applied.
  Node& parent = f.NewNode("parent");
  parent.SetPosition(c.parentPosition);
  Node& n = parent.AddChild("n");
  n.SetLocalEulerAngles({0, 0, c.rotation});
  n.SetLocalScale(c.scale);
  auto& r = n.AddComponent<SpriteRenderer>(sprite);
  r.SetFlipX(c.flipX);
  r.SetFlipY(c.flipY);
  r.SetColor(Color{10, 20, 30, 255});
  // Replaces the alpha of 255 set with the colour. Half of 255 is 127.5, expected as 128 in the
  // vertices.
  r.SetAlpha(0.5f);

  RecordingRenderer rec;
  RenderScenes(f.engine->Scenes(), f.engine->MainCamera(), rec, Color{});
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The cases are in world units and the vertices in screen units. Converting with the camera
    // that rendered keeps the cases independent of its view.
    Vec2 want = f.engine->MainCamera().WorldToScreen(c.world[i]);
    EXPECT_NEAR(v[i].position.x, want.x, 1e-3f) << c.what << " corner " << i;
    EXPECT_NEAR(v[i].position.y, want.y, 1e-3f) << c.what << " corner " << i;
    EXPECT_EQ(v[i].color, (Color{10, 20, 30, 128})) << c.what;
  }
  // One corner is enough here, since each flip changes one of its two coordinates.
  EXPECT_FLOAT_EQ(v[0].uv.x, c.uvBottomLeft.x) << c.what;
  EXPECT_FLOAT_EQ(v[0].uv.y, c.uvBottomLeft.y) << c.what;
}

// The region spans u 0.25..0.75 and v 0.25 (its top row) ..0.75 (its bottom row).
INSTANTIATE_TEST_SUITE_P(
    SpriteRenderer, SpriteQuad,
    testing::Values(QuadCase{"plain",
                             {0, 0, 0},
                             0,
                             {1, 1, 1},
                             false,
                             false,
                             {{-0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {-0.5f, 1}},
                             {0.25f, 0.75f}},
                    QuadCase{"moved by its parent, turned a quarter and stretched",
                             {1, 2, 0},
                             90,
                             {2, 1, 1},
                             false,
                             false,
                             {{1, 1}, {1, 5}, {0, 5}, {0, 1}},
                             {0.25f, 0.75f}},
                    QuadCase{"flipped across: mirrored about the pivot",
                             {0, 0, 0},
                             0,
                             {1, 1, 1},
                             true,
                             false,
                             {{-1.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-1.5f, 1}},
                             {0.75f, 0.75f}},
                    QuadCase{"flipped upside down",
                             {0, 0, 0},
                             0,
                             {1, 1, 1},
                             false,
                             true,
                             {{-0.5f, -1}, {1.5f, -1}, {1.5f, 0}, {-0.5f, 0}},
                             {0.25f, 0.25f}},
                    QuadCase{"half size, half a turn, flipped across",
                             {0, 0, 0},
                             180,
                             {0.5f, 0.5f, 1},
                             true,
                             false,
                             {{0.75f, 0}, {-0.25f, 0}, {-0.25f, -0.5f}, {0.75f, -0.5f}},
                             {0.75f, 0.75f}}));

// --- sprites by address ---

// Serves sprites by address, each finished when the test says so.
struct ManualSprites {
  // The loader creates an entry on the first request for an address. Finish would create one too,
  // so finishing an address before it was asked for leaves a completed source for the later
  // request.
  std::map<std::string, TaskSource<SpritePtr>> pending;
  // Grows with each loader call, so a request answered from the store's cache adds nothing.
  std::vector<std::string> asked;

  // The loader captures this, so the object must stay where it is and outlive any request for a
  // sprite from the store.
  explicit ManualSprites(AssetStore& store) {
    store.RegisterLoader<Sprite>([this](AssetStore&, const std::string& a) {
      asked.push_back(a);
      return pending[a].GetTask();
    });
  }
  void Finish(const std::string& a) { pending[a].SetResult(MakeSprite(a)); }
};

TEST(SpriteRenderer, SpriteByAddressAppearsWhenLoadedAndAtOnceWhenCached) {
  EngineFixture f;
  ManualSprites sprites(f.engine->Assets());
  auto& r = f.NewNode("n").AddComponent<SpriteRenderer>(MakeSprite("old"));

  r.SetSprite("Art/Coin.svg");
  EXPECT_TRUE(r.IsLoading());
  EXPECT_EQ(r.GetSprite()->name, "old");  // the old picture stays until the new one is there
  // No frame runs before the checks below: the new sprite must be in place when Finish returns.
  sprites.Finish("Art/Coin.svg");
  ASSERT_TRUE(r.GetSprite());
  EXPECT_EQ(r.GetSprite()->name, "Art/Coin.svg");
  EXPECT_FALSE(r.IsLoading());

  auto& other = f.NewNode("m").AddComponent<SpriteRenderer>();
  other.SetSprite("Art/Coin.svg");
  ASSERT_TRUE(other.GetSprite());
  EXPECT_EQ(other.GetSprite(), r.GetSprite());
  // A single loader call for two renderers shows that the second got its sprite from the cache.
  EXPECT_EQ(sprites.asked.size(), 1u);
}

TEST(SpriteRenderer, ALaterSpriteWinsOverALoadStillInFlight) {
  EngineFixture f;
  ManualSprites sprites(f.engine->Assets());
  auto& r = f.NewNode("n").AddComponent<SpriteRenderer>();
  r.SetSprite("Art/Slow.svg");
  r.SetSprite("Art/Fast.svg");
  sprites.Finish("Art/Fast.svg");
  // The older request ends last. Its result must be discarded, or it would replace the sprite
  // chosen after it.
  sprites.Finish("Art/Slow.svg");
  EXPECT_EQ(r.GetSprite()->name, "Art/Fast.svg");

  r.SetSprite("Art/Slower.svg");
  auto chosen = MakeSprite("chosen");
  // A sprite given directly must also win over a load in flight, not just another address.
  r.SetSprite(chosen);
  sprites.Finish("Art/Slower.svg");
  EXPECT_EQ(r.GetSprite(), chosen);
}

TEST(SpriteRenderer, ALoadFinishingAfterTheRendererWentIsDropped) {
  EngineFixture f;
  ManualSprites sprites(f.engine->Assets());
  Node& n = f.NewNode("n");
  n.AddComponent<SpriteRenderer>().SetSprite("Art/Late.svg");
  n.Destroy();
  // Runs the engine once after Destroy, so that the renderer is gone before its load ends.
  f.Frames(1);
  sprites.Finish("Art/Late.svg");  // under AddressSanitizer a write to the freed renderer fails
  // The load itself still completes and its sprite is cached; only the delivery to the renderer is
  // dropped.
  EXPECT_EQ(f.engine->Assets().CachedCount(), 1u);
}

TEST(SpriteRenderer, AFailedLoadIsLoggedWithItsAddressAndKeepsThePicture) {
  EngineFixture f;
  f.engine->Assets().RegisterLoader<Sprite>(
      [](AssetStore&, const std::string& a) -> Task<SpritePtr> {
        // With no co_await or co_return this lambda is an ordinary function, so the exception
        // leaves the loader call itself and no Task is returned.
        throw AssetError("asset not found: " + a);
      });
  auto old = MakeSprite("old");
  auto& r = f.NewNode("n").AddComponent<SpriteRenderer>(old);
  r.SetSprite("Art/Missing.svg");
  EXPECT_EQ(r.GetSprite(), old);
  EXPECT_EQ(f.log.Count(LogLevel::Error, "Art/Missing.svg"), 1);
}

// --- fades ---

TEST(SpriteRenderer, FadesThroughItsAlphaAndItsFadesDieWithIt) {
  EngineFixture f;
  Node& n = f.NewNode("n");
  auto& r = n.AddComponent<SpriteRenderer>(MakeSprite("s"));
  r.SetColor(Color{255, 0, 0, 255});
  // Linear easing makes the middle easy to check: 15 frames are 0.25 s, half of the duration, so
  // alpha has gone from 1 to about 0.5.
  Tweens().Fade(r, 0.f, 0.5f).SetEase(Ease::Linear);
  f.Frames(15);
  EXPECT_NEAR(r.GetAlpha(), 0.5f, 1e-3f);
  // The fade changes alpha alone and leaves red as it was.
  EXPECT_EQ(r.GetColor(), (Color{255, 0, 0, 127}));

  n.RemoveComponent(&r);
  // Checked before another frame runs, so the fade has to end with the removal itself.
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  f.Frames(30);  // under AddressSanitizer a fade left running would write to freed memory
}

// --- template settings ---

TEST(SpriteRenderer, TemplateSettingsAreRead) {
  EngineFixture f;
  ManualSprites sprites(f.engine->Assets());
  // The layers must be set before the factory runs, as "Board" is looked up among them. It is at
  // index 1, which with order 3 gives the sort key below.
  LayerGuard layers({"Default", "Board"});
  RegisterRenderComponents();
  const ComponentFactory* make = ComponentRegistry::Find("SpriteRenderer");
  ASSERT_NE(make, nullptr);
  auto settings = nlohmann::json::parse(R"({"sprite": "Art/Floor.svg", "color": "#ff800040",
      "layer": "Board", "order": 3, "flipX": true})");
  TemplateContext ctx{"Test.tmpl.json", "/components/0"};
  SettingsReader reader(settings, ctx);
  Node& n = f.NewNode("n");
  (*make)(n, reader);
  // Finish throws if a setting was never read, so it can only be called after the factory has
  // taken what it knows.
  reader.Finish();
  auto* r = n.GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  // The digits are red, green, blue and alpha in pairs: ff, 80, 00 and 40 are 255, 128, 0 and 64.
  EXPECT_EQ(r->GetColor(), (Color{255, 128, 0, 64}));
  EXPECT_EQ(r->GetSortKey(), (SortKey{1, 3}));
  EXPECT_TRUE(r->FlipX());
  EXPECT_FALSE(r->FlipY());
  // The factory only starts the load. It is never finished here, and the other settings do not
  // wait for it.
  EXPECT_EQ(sprites.asked, std::vector<std::string>{"Art/Floor.svg"});

  auto typo = nlohmann::json::parse(R"({"colour": "#ffffff"})");
  SettingsReader bad(typo, ctx);
  (*make)(f.NewNode("m"), bad);
  // The factory itself passes over the misspelt key; the error comes from Finish, which finds it
  // unread.
  EXPECT_THROW(bad.Finish(), TemplateError);
}

}  // namespace

TEST(SpriteRenderer, ANullSpriteClearsThePicture) {
  EngineFixture f;
  auto& r = f.NewNode("n").AddComponent<SpriteRenderer>(MakeSprite("a"));
  ASSERT_NE(r.GetSprite(), nullptr);
  // Takes effect at once, without a frame in between.
  r.SetSprite(nullptr);
  EXPECT_EQ(r.GetSprite(), nullptr);
}
