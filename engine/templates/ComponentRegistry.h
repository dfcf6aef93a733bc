#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {

class Node;
class AssetStore;

// A template that cannot be used; the message names the file and the field.
struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a component factory knows about where it is being read from.
struct TemplateContext {
  std::string file;  // the template's asset address
  std::string path;  // where in it, as "/nodes/Board/components/0"
  AssetStore* assets = nullptr;
  // An error naming the file, the path and the field.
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
  Vec2 Vector2(std::string_view field, Vec2 fallback);   // [x, y]
  Vec3 Vector3(std::string_view field, Vec3 fallback);   // [x, y] or [x, y, z]
  Color Colour(std::string_view field, Color fallback);  // "#rrggbb" or "#rrggbbaa"
  // For nested values a component reads itself.
  const nlohmann::json* Raw(std::string_view field);
  const TemplateContext& Context() const { return ctx_; }

 private:
  const nlohmann::json* Get(std::string_view field);
  const nlohmann::json& settings_;
  const TemplateContext& ctx_;
  std::vector<std::string> read_;
};

// Makes a component on a node from its template settings.
using ComponentFactory = std::function<void(Node& node, SettingsReader& settings)>;

// Component types by the name templates use. Modules register theirs once at start-up.
class ComponentRegistry {
 public:
  static void Register(std::string name, ComponentFactory factory);
  static const ComponentFactory* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
