/*
 * Loads JSON object templates through an AssetStore, builds node trees from them and checks the
 * trees as well as the error messages. TemplateTest registers the component factories and the
 * template loader first; Load then gives an ObjectTemplate, which Instantiate turns into nodes
 * under a parent or a scene. A factory runs in check mode at load and again at instantiation, and
 * the global counters and the gFlakyFails switch let the tests tell these two runs apart.
 * TemplateLimitsTest points the same store at a temporary directory of generated files to go past
 * the size and depth limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sorting.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/CoreComponents.h"
#include "engine/templates/FindComponent.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateJson.h"
#include "engine/templates/TemplateLoader.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/Must.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing_support::Must;

namespace {

std::filesystem::path FixturesDir() {
  return testing_support::FixtureDir("templates");
}

// A game-style component: reads its own settings and finds a child's component by path.
struct Wheel : Component {
  float speed = 0;
  std::string label;
  int spokes = 0;
  Color tint;
  std::string rimPath;
  ColorRect* rim = nullptr;
  int enables = 0;
  void OnEnable() override {
    ++enables;
    // The path is resolved on enabling and not in the factory, because by then the child and its
    // components exist. A path that leads nowhere gives null.
    rim = FindComponent<ColorRect>(GetNode(), rimPath);
  }
};
int gWheelChecks = 0;  // factory runs in check mode

// Counts how many exist and how many were ever enabled.
struct Counted : Component {
  // SetUp resets enabled but not this count, so a test that expects 0 relies on every earlier
  // Counted having been destroyed.
  static inline int alive = 0;
  static inline int enabled = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  void OnEnable() override { ++enabled; }
};
// Stands in for a factory that fails only at instantiation, say an asset gone since the load.
bool gFlakyFails = false;

// SetUp calls this for each test, so Register has to accept a name it already holds when several
// tests run in one process.
void RegisterTestComponents() {
  ComponentRegistry::Register("TestWheel", [](Node& node, SettingsReader& s) {
    // Counted before any setting is read, so a check that fails on a missing speed still counts;
    // the test of broken templates relies on that.
    if (s.Context().checkOnly) ++gWheelChecks;
    auto& w = node.AddComponent<Wheel>();
    w.speed = s.RequireFloat("speed");
    w.label = s.String("label", "");
    // An optional setting takes the fallback given here, while an absent required one fails the
    // load with its path and "missing".
    w.spokes = s.Int("spokes", 4);
    w.tint = s.Colour("tint", Color{});
    w.rimPath = s.RequireString("rim");
  });
  ComponentRegistry::Register("TestCounted",
                              [](Node& node, SettingsReader&) { node.AddComponent<Counted>(); });
  // It throws a plain runtime_error; the instantiation test expects that to arrive as a
  // TemplateError with the file, the path and the type name put in front.
  ComponentRegistry::Register("TestFlaky", [](Node&, SettingsReader&) {
    if (gFlakyFails) throw std::runtime_error("sound bank went missing");
  });
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layer order is global, so it is kept before being replaced and TearDown puts it back for
    // whatever test runs next.
    savedLayers_ = SortingLayers::Order();
    // The expected sort keys depend on this order: Board stands at index 1, as in SortKey{1, 3}.
    SortingLayers::SetOrder({"Default", "Board", "UI"});
    RegisterCoreComponents();
    RegisterTestComponents();
    RegisterTemplateLoader(store);
    gWheelChecks = 0;
    gFlakyFails = false;
    Counted::enabled = 0;
  }
  void TearDown() override { SortingLayers::SetOrder(savedLayers_); }

  std::shared_ptr<const ObjectTemplate> Load(const std::string& address) {
    return LoadTemplateNow(store, address);
  }
  // The message of the TemplateError a load fails with, or "" when it loads.
  std::string LoadError(const std::string& address) {
    // Only a TemplateError becomes a message. Another exception type escapes and fails the test,
    // so it can't pass for a proper load error.
    try {
      Load(address);
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }

  AssetStore store{FixturesDir()};
  Node parent{"Parent"};

 private:
  std::vector<std::string> savedLayers_;
};

std::string ReadText(const std::filesystem::path& p) {
  return testing_support::ReadBytes(p);
}

// Checks what a crate keeps wherever it is built, alone or through an include. Position is a
// parameter because includes move it, and name, activity and scale are left to the callers. A
// failed ASSERT here ends only this helper, and the calling test goes on.
void ExpectCrate(Node& crate, Vec3 position) {
  EXPECT_TRUE(NearlyEqual(crate.LocalPosition(), position));
  ASSERT_EQ(crate.Components().size(), 2u);
  auto* rect = crate.GetComponent<ColorRect>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Size(), Vec2(2, 1.5f));
  EXPECT_EQ(rect->GetColor(), (Color{0xc0, 0x80, 0x40, 0xff}));
  EXPECT_EQ(rect->GetSortKey(), (SortKey{1, 3}));
  auto* box = crate.GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size(), Vec2(2, 1.5f));
  EXPECT_EQ(box->Offset(), Vec2(0, 0.25f));
  EXPECT_TRUE(box->IsTrigger());

  ASSERT_EQ(crate.ChildCount(), 1);
  Node& lid = *crate.Child(0);
  EXPECT_EQ(lid.Name(), "Lid");
  EXPECT_TRUE(NearlyEqual(lid.LocalPosition(), {0, 1, 0}));
  EXPECT_NEAR(lid.LocalEulerAngles().z, 15, 1e-3);
  EXPECT_TRUE(NearlyEqual(lid.LocalScale(), {1.25f, 0.5f, 1}));
  auto* lidRect = FindComponent<ColorRect>(crate, "Lid");
  ASSERT_NE(lidRect, nullptr);
  EXPECT_EQ(lidRect->Size(), Vec2(2, 0.5f));
  EXPECT_EQ(lidRect->GetColor(), (Color{0x80, 0x60, 0x20, 0xcc}));
  EXPECT_EQ(lidRect->GetSortKey(), (SortKey{0, 0}));
}

}  // namespace

TEST_F(TemplateTest, ExampleBuildsItsTreeInTheScene) {
  testing_support::EngineFixture f;
  auto tmpl = Load("Example.tmpl.json");
  // The root counts in both numbers: Crate and its Lid are two nodes on two levels.
  EXPECT_EQ(tmpl->NodeCount(), 2);
  EXPECT_EQ(tmpl->Depth(), 2);

  Node& crate = Instantiate(*tmpl, f.engine->Scenes().Active());
  EXPECT_EQ(crate.Name(), "Crate");
  EXPECT_EQ(f.engine->Scenes().Active().Find("Crate/Lid"), crate.Child(0));
  ExpectCrate(crate, {1.5f, -2, 0});
  // Null comes back in both cases: the node is there without such a component, or the path names
  // no node.
  EXPECT_EQ(FindComponent<BoxCollider2D>(crate, "Lid"), nullptr);
  EXPECT_EQ(FindComponent<ColorRect>(crate, "Nowhere"), nullptr);

  f.Frames(1);
  auto* box = &Must(crate.GetComponent<BoxCollider2D>());
  EXPECT_TRUE(box->IsLive());
  // The box is centred at the crate's place plus its offset, (1.5, -2) + (0, 0.25) = (1.5, -1.75).
  // It is 2 wide, so its right edge is at x = 2.5 and the next point, at 2.6, falls just outside.
  EXPECT_TRUE(box->OverlapPoint({1.5f, -1.75f}));
  EXPECT_FALSE(box->OverlapPoint({2.6f, -1.75f}));
}

TEST_F(TemplateTest, DocumentedExampleIsTheFixture) {
  std::string doc = ReadText(FixturesDir() / "../../../docs/templates.md");
  std::size_t begin = doc.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  // Steps over the opening fence, which is 8 characters with its line break. Only the first json
  // block of the page is compared.
  begin += 8;
  std::size_t end = doc.find("```", begin);
  ASSERT_NE(end, std::string::npos);
  // Both sides are parsed before comparing, so spacing and the order of keys may differ between
  // the page and the fixture.
  EXPECT_EQ(nlohmann::json::parse(doc.substr(begin, end - begin)),
            nlohmann::json::parse(ReadText(FixturesDir() / "Example.tmpl.json")));
}

TEST_F(TemplateTest, IncludesStandInForTheirRootWithOverrides) {
  auto shelf = Load("Shelf.tmpl.json");
  // Includes count with all their nodes: the root, two crates of two nodes each and the plank make
  // 6. The deepest line is root, crate, lid, hence a depth of 3.
  EXPECT_EQ(shelf->NodeCount(), 6);
  EXPECT_EQ(shelf->Depth(), 3);
  // The same pointer on both sides shows that the include was loaded through the store and is
  // shared with its cache, not held as a private copy.
  EXPECT_EQ(store.Cached<ObjectTemplate>("Example.tmpl.json"), shelf->Root().children[0].include);

  Node& root = Instantiate(*shelf, parent);
  ASSERT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(&root, parent.Child(0));
  EXPECT_EQ(Must(root.GetComponent<SortingGroup>()).GetSortKey(), (SortKey{1, 7}));
  ASSERT_EQ(root.ChildCount(), 3);

  Node& left = *root.Child(0);
  EXPECT_EQ(left.Name(), "Left");
  EXPECT_TRUE(left.ActiveSelf());
  ExpectCrate(left, {-3, 0, 0});

  Node& right = *root.Child(1);
  // This include still carries the name of its template's root, Crate, whereas the one before it
  // was renamed to Left.
  EXPECT_EQ(right.Name(), "Crate");
  EXPECT_FALSE(right.ActiveSelf());
  // The lid is asked through the hierarchy because it is its parent that is switched off.
  EXPECT_FALSE(right.Child(0)->ActiveInHierarchy());
  EXPECT_TRUE(NearlyEqual(right.LocalScale(), {2, 2, 2}));
  ExpectCrate(right, {3, 0, 1});

  EXPECT_EQ(root.Child(2)->Name(), "Plank");
  EXPECT_NEAR(root.Child(2)->LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(FindComponent<ColorRect>(root, "Plank")->Size(), Vec2(8, 0.25f));
}

TEST_F(TemplateTest, GameComponentReadsItsSettingsAndFindsItsParts) {
  auto tmpl = Load("Wheel.tmpl.json");
  // The load built it once in check mode, on a scratch tree that was never enabled.
  EXPECT_EQ(gWheelChecks, 1);

  Node& wheel = Instantiate(*tmpl, parent);
  // Still 1, since instantiation runs the factory again but outside check mode.
  EXPECT_EQ(gWheelChecks, 1);
  auto* w = wheel.GetComponent<Wheel>();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->label, "Lap");
  // The factory's fallback is 4, so a 6 must have been read from the file.
  EXPECT_EQ(w->spokes, 6);
  EXPECT_EQ(w->tint, (Color{255, 0, 0, 0x80}));
  EXPECT_EQ(w->enables, 1);
  // Found in OnEnable, so the child's component already existed.
  ASSERT_NE(w->rim, nullptr);
  EXPECT_EQ(w->rim, wheel.Find("Rim/Spoke")->GetComponent<ColorRect>());
}

TEST_F(TemplateTest, FailedInstantiationLeavesTheParentUntouched) {
  // A child that was there before shows that a failure takes away the new nodes and nothing else.
  parent.AddChild("Existing");
  auto tmpl = Load("Flaky.tmpl.json");
  // The load's check run has left no Counted behind, so the counts below come from instantiation
  // alone.
  EXPECT_EQ(Counted::alive, 0);

  gFlakyFails = true;
  try {
    Instantiate(*tmpl, parent);
    // FAIL returns from the test without throwing, so the catch below doesn't swallow it.
    FAIL() << "instantiation should fail";
  } catch (const TemplateError& e) {
    // The path points at the second component of the root's first grandchild; the words after the
    // type name are the factory's own exception text.
    EXPECT_STREQ(e.what(),
                 "Flaky.tmpl.json /children/0/children/0/components/1: TestFlaky: sound bank went "
                 "missing");
  }
  ASSERT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(parent.Child(0)->Name(), "Existing");
  EXPECT_EQ(Counted::alive, 0);
  // No OnEnable ran although the tree was partly processed, so components must not be enabled
  // until the whole tree has been built.
  EXPECT_EQ(Counted::enabled, 0);

  // The failure must not spoil the template: the same object builds a full tree on the second try,
  // with three Counted components, each enabled once.
  gFlakyFails = false;
  Instantiate(*tmpl, parent);
  EXPECT_EQ(parent.ChildCount(), 2);
  EXPECT_EQ(Counted::alive, 3);
  EXPECT_EQ(Counted::enabled, 3);
}

// Each message names the file that holds the fault, which need not be the one asked for: loading
// CycleA fails in CycleB, whose include closes the circle.
TEST_F(TemplateTest, BrokenTemplatesFailAtLoadNamingFileAndPath) {
  struct Case {
    const char* address;
    const char* message;
    // False where only the start of the message is pinned, as for the malformed file, whose text
    // may run on after the words given here.
    bool exact = true;
  } cases[] = {
      {"Errors/UnknownType.tmpl.json",
       "Errors/UnknownType.tmpl.json /children/2/components/0/type: unknown component "
       "'ColourRect' (did you mean 'ColorRect'?)"},
      {"Errors/BadFieldType.tmpl.json",
       "Errors/BadFieldType.tmpl.json /components/0/size: expected [x, y]"},
      {"Errors/NodeFieldType.tmpl.json",
       "Errors/NodeFieldType.tmpl.json /children/0/position: expected [x, y] or [x, y, z]"},
      {"Errors/ChildrenNotList.tmpl.json",
       "Errors/ChildrenNotList.tmpl.json /children: expected a list"},
      {"Errors/UnknownField.tmpl.json",
       "Errors/UnknownField.tmpl.json /components/0/trigerr: unknown field"},
      {"Errors/UnknownNodeField.tmpl.json",
       "Errors/UnknownNodeField.tmpl.json /chlidren: unknown field"},
      {"Errors/MissingField.tmpl.json",
       "Errors/MissingField.tmpl.json /components/0/size: missing"},
      {"Errors/MissingName.tmpl.json", "Errors/MissingName.tmpl.json /name: missing"},
      {"Errors/GameMissingField.tmpl.json",
       "Errors/GameMissingField.tmpl.json /components/0/speed: missing"},
      {"Errors/UnknownLayer.tmpl.json",
       "Errors/UnknownLayer.tmpl.json /components/0/layer: unknown sorting layer 'Bord'"},
      {"Errors/OrderTooLarge.tmpl.json",
       "Errors/OrderTooLarge.tmpl.json /components/0/order: number out of range"},
      {"Errors/FloatTooLarge.tmpl.json",
       "Errors/FloatTooLarge.tmpl.json /components/0/size/0: number out of range"},
      {"Errors/Malformed.tmpl.json",
       "Errors/Malformed.tmpl.json line 5 column 5: syntax error while parsing array", false},
      {"Errors/WideInteger.tmpl.json",
       "Errors/WideInteger.tmpl.json /components/0/order: integer wider than 64 bits"},
      {"Errors/Overflow.tmpl.json", "Errors/Overflow.tmpl.json /position/1: number out of range"},
      {"Errors/SlashInName.tmpl.json",
       "Errors/SlashInName.tmpl.json /children/0/name: must not contain '/'"},
      {"Errors/IncludeWithChildren.tmpl.json",
       "Errors/IncludeWithChildren.tmpl.json /children/0/children: not allowed beside "
       "'include'"},
      {"Errors/NotATemplate.tmpl.json",
       "Errors/NotATemplate.tmpl.json /children/0/include: expected the address of a "
       "template (.tmpl.json)"},
      {"Errors/MissingInclude.tmpl.json",
       "Errors/MissingInclude.tmpl.json /children/0/include: asset not found: "
       "Errors/Nowhere.tmpl.json"},
      {"Errors/CycleA.tmpl.json",
       "Errors/CycleB.tmpl.json /children/0/include: include cycle "
       "Errors/CycleA.tmpl.json -> Errors/CycleB.tmpl.json -> Errors/CycleA.tmpl.json"},
      {"Errors/SelfInclude.tmpl.json",
       "Errors/SelfInclude.tmpl.json /children/0/include: include cycle "
       "Errors/SelfInclude.tmpl.json -> Errors/SelfInclude.tmpl.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::string message = LoadError(c.address);
    if (c.exact)
      EXPECT_EQ(message, c.message);
    else
      EXPECT_THAT(message, StartsWith(c.message));
    // A refused template must leave nothing in the cache under its address.
    EXPECT_EQ(store.Cached<ObjectTemplate>(c.address), nullptr);
  }
  // The wheel without its speed was refused by its own factory, run in check mode at load.
  EXPECT_EQ(gWheelChecks, 1);
}

// Limits are checked on generated files, too big to keep as fixtures.
class TemplateLimitsTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    // Unique, as other checkouts may run their tests on this machine at the same time.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("hl-template-limits-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Include addresses are looked up under the store's root, so DeepInclude needs its own copy of
    // Example once the root moves here.
    std::filesystem::copy_file(FixturesDir() / "Example.tmpl.json", dir_ / "Example.tmpl.json");
    store.SetRoot(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    TemplateTest::TearDown();
  }
  void Write(const std::string& address, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load reads it.
    std::ofstream(dir_ / address) << text;
  }
  // Nodes nested levels deep, the innermost being leaf.
  static std::string Nested(int levels, const std::string& leaf) {
    std::string s;
    // The leaf is a level itself, so there is one wrapper fewer than levels: Nested(32, leaf)
    // opens 31 nodes here and closes 31 below.
    for (int i = 1; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += leaf;
    for (int i = 1; i < levels; ++i) s += "]}";
    return s;
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(TemplateLimitsTest, OversizedTreesAreRefused) {
  std::string manyChildren = R"({"name": "Wide", "children": [)";
  for (int i = 0; i < TemplateLimits::kMaxNodes; ++i) manyChildren += R"({"name": "C"},)";
  // The last child carries no comma, which keeps the list valid JSON. With the root and this one
  // the tree has kMaxNodes + 2 nodes, so the count alone is at fault.
  manyChildren += R"({"name": "Last"}]})";
  std::string deepSettings = std::string(130, '[') + std::string(130, ']');

  Write("Deep32.tmpl.json", Nested(32, R"({"name": "Leaf"})"));
  Write("Deep33.tmpl.json", Nested(33, R"({"name": "Leaf"})"));
  // The included root sits on level 32, which is allowed, but its Lid would land on level 33. The
  // limit therefore has to count the depth of an include too.
  Write("DeepInclude.tmpl.json", Nested(32, R"({"include": "Example.tmpl.json"})"));
  Write("Wide.tmpl.json", manyChildren);
  // Leading spaces are valid JSON, so nothing but the size, two bytes over the limit, stands
  // against the parser reading this file.
  Write("Huge.tmpl.json", std::string(TemplateJsonLimits::kMaxBytes, ' ') + "{}");
  Write("DeepJson.tmpl.json",
        R"({"name": "N", "components": [{"type": "TestFlaky", "x": )" + deepSettings + "}]}");

  EXPECT_EQ(Load("Deep32.tmpl.json")->Depth(), TemplateLimits::kMaxDepth);
  EXPECT_THAT(LoadError("Deep33.tmpl.json"),
              HasSubstr("/children/0/children/0: nodes nest deeper than 32 levels"));
  EXPECT_THAT(LoadError("DeepInclude.tmpl.json"),
              HasSubstr("/children/0/include: nodes nest deeper than 32 levels with this "
                        "template"));
  EXPECT_EQ(LoadError("Wide.tmpl.json"), "Wide.tmpl.json: more than 4096 nodes, includes expanded");
  EXPECT_EQ(LoadError("Huge.tmpl.json"), "Huge.tmpl.json: larger than 1048576 bytes");
  // Levels 1 to 3 are the node, its list and the component; the 129th is refused.
  std::string deepPlace = "/components/0/x";
  // The list x is level 4 and the path already reaches it; levels 5 to 129 add one "/0" each, 125
  // in all.
  for (int level = 5; level <= 129; ++level) deepPlace += "/0";
  EXPECT_EQ(LoadError("DeepJson.tmpl.json"),
            "DeepJson.tmpl.json " + deepPlace + ": nested deeper than 128 levels");
}
