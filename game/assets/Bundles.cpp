/*
 * Maps a bundle to its name and folder through one constant table that both public lookups search.
 */
#include "game/assets/Bundles.h"

namespace game {
namespace {

struct BundleRow {
  eBundle bundle;
  std::string_view name, folder;
};

// A new enumerator needs a row here, or both lookups answer "Unknown". The views point at string
// literals, so callers may keep them.
constexpr BundleRow kBundles[] = {
    {eBundle::Game, "Game", "Prefab/Game/"},
    {eBundle::UI, "UI", "Prefab/UI/"},
    {eBundle::Element, "Element", "Prefab/Element/"},
    {eBundle::Particle, "Particle", "Prefab/Particle/"},
    {eBundle::Background, "Background", "Prefab/Background/"},
    {eBundle::HamsterSpriteAtlas, "HamsterSpriteAtlas", "SpriteAtlas/"},
    {eBundle::BackgroundIconAtlas, "BackgroundIconAtlas", "SpriteAtlas/"},
    {eBundle::PropsAtlas, "PropsAtlas", "SpriteAtlas/"},
    {eBundle::PhotoAtlas, "PhotoAtlas", "SpriteAtlas/"},
    {eBundle::Table, "Table", "Table/"},
    {eBundle::ScriptableObject, "ScriptableObject", "ScriptableObject/"},
    {eBundle::BGM, "BGM", "Music/BGM/"},
    {eBundle::Sound, "Sound", "Music/Sound/"},
    {eBundle::Font, "Font", "Font/"},
    {eBundle::TMFont, "TMFont", "TMFont/"},
    {eBundle::Tutorial, "Tutorial", "Animate/Tutorial/"},
    {eBundle::BoxAnimate, "BoxAnimate", "Animate/Box/"},
    {eBundle::Hamster, "Hamster", "Animate/Hamster/"},
    {eBundle::HamsterRun, "HamsterRun", "Animate/HamsterRun/"},
};

// Searches by value because the enum's gap rules out indexing: HamsterRun is 19 but sits at index
// 18.
const BundleRow& Row(eBundle bundle) {
  for (const BundleRow& r : kBundles)
    if (r.bundle == bundle) return r;
  // Only a cast from an unchecked integer gets here.
  static constexpr BundleRow kUnknown{eBundle::Game, "Unknown", "Unknown/"};
  // The fallback has to be static, since a reference to an ordinary local would dangle after the
  // return.
  return kUnknown;
}

}  // namespace

std::string_view BundleName(eBundle bundle) {
  return Row(bundle).name;
}

std::string_view BundleFolder(eBundle bundle) {
  return Row(bundle).folder;
}

}  // namespace game
