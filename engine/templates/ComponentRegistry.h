#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {

class Node;

// A template that cannot be used; the message names the file and the field. It is an asset
// error so that the asset store hands it on unchanged when a template fails to load.
struct TemplateError : AssetError {
  using AssetError::AssetError;
};

// What a component factory knows about where it is being read from.
struct TemplateContext {
  std::string file;  // the template's asset address
  std::string path;  // where in it, a JSON pointer such as "/children/2/components/0"
  AssetStore* assets = nullptr;
  // Set while a template is checked at load: the component is built on a scratch node that is
  // never enabled and is thrown away. Read every setting as usual, but start no loads and touch
  // nothing outside the node (checking that an address exists is fine).
  bool checkOnly = false;
  // An error naming the file and the place: the field's pointer, or the path's when field is
  // empty (the reader's message shape).
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
};

// Reads one component's settings with clear errors: a wrong type or a missing required field
// names the file, the path and the field; unknown fields are refused too, so typos do not pass
// silently.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::json& settings, const TemplateContext& ctx);
  // Checks that every field present was read. Call after the last read.
  void Finish();

  bool Has(std::string_view field) const;
  float Float(std::string_view field, float fallback);
  float RequireFloat(std::string_view field);
  int Int(std::string_view field, int fallback);
  bool Bool(std::string_view field, bool fallback);
  std::string String(std::string_view field, std::string fallback);
  std::string RequireString(std::string_view field);
  Vec2 Vector2(std::string_view field, Vec2 fallback);  // [x, y]
  Vec2 RequireVector2(std::string_view field);
  Vec3 Vector3(std::string_view field, Vec3 fallback);   // [x, y] or [x, y, z]
  Color Colour(std::string_view field, Color fallback);  // "#rrggbb" or "#rrggbbaa"
  // A sorting layer's name; once the game has listed its layers, a name not among them is
  // refused (it would quietly sort as the first layer).
  std::string Layer(std::string_view field, std::string fallback);
  // For nested values a component reads itself.
  const nlohmann::json* Raw(std::string_view field);
  const TemplateContext& Context() const { return ctx_; }

 private:
  std::optional<JsonReader> Get(std::string_view field);
  const TemplateContext& ctx_;
  JsonReader settings_;
  std::vector<std::string> read_;
};

// A setting naming a child of `node` by its path (`fallback` when absent) that the component
// relies on: a template without that child fails to load, naming the field.
std::string ChildPath(Node& node, SettingsReader& s, std::string_view field, std::string fallback);

// Makes a component on a node from its template settings. The instantiator calls Finish() on
// the reader afterwards, so a field the factory never read is refused as unknown.
using ComponentFactory = std::function<void(Node& node, SettingsReader& settings)>;

// Component types by the name templates use. Modules register theirs once at start-up.
class ComponentRegistry {
 public:
  static void Register(std::string name, ComponentFactory factory);
  static const ComponentFactory* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
