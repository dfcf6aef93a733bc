/*
 * Keeps a process-wide table of component factories by name and gives those factories a checked
 * way to read their JSON settings. The typed getters go through one lookup that notes each field
 * name asked for. Finish later compares the fields present with those notes, so it must run after
 * the factory has done all its reading. Errors are raised as TemplateError carrying the file and a
 * JSON pointer.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <map>

#include "engine/render/Sorting.h"

namespace engine {
namespace {
// Built on first use, so modules may register during static initialisation in any order. The
// transparent comparator lets Find look up a string_view without making a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> f;
  return f;
}
}  // namespace

void TemplateContext::Fail(std::string_view field, std::string_view problem) const {
  throw TemplateError(
      JsonMessage(file, field.empty() ? path : JsonPointerAppend(path, field), problem));
}

// The context is held by reference and must outlive the reader. Null settings are accepted as well
// as an object; a list, number or string is refused.
SettingsReader::SettingsReader(const nlohmann::json& settings, const TemplateContext& ctx)
    : ctx_(ctx), settings_(settings, {ctx.file, &RaiseAs<TemplateError>}, ctx.path) {
  if (!settings.is_object() && !settings.is_null()) ctx_.Fail("", "settings must be an object");
}

// Has leaves no note, so a field that was only tested with Has and never read still counts as
// unknown here.
void SettingsReader::Finish() {
  settings_.ForEachMember([&](const std::string& key, const JsonReader& value) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) value.Fail("unknown field");
  });
}

bool SettingsReader::Has(std::string_view field) const {
  return settings_.Has(field);
}

std::optional<JsonReader> SettingsReader::Get(std::string_view field) {
  // Noted even when the field turns out to be absent, which is harmless because Finish looks only
  // at fields that are present.
  read_.emplace_back(field);
  return settings_.Find(field);
}

const nlohmann::json* SettingsReader::Raw(std::string_view field) {
  // Only the outer name is noted; unknown keys inside the nested value are left for the component
  // to refuse.
  read_.emplace_back(field);
  return settings_.Raw(field);
}

float SettingsReader::Float(std::string_view field, float fallback) {
  const auto v = Get(field);
  return v ? v->Float() : fallback;
}

float SettingsReader::RequireFloat(std::string_view field) {
  // Tested first because Float would otherwise quietly return its fallback for an absent field.
  if (!Has(field)) ctx_.Fail(field, "missing");
  return Float(field, 0);
}

int SettingsReader::Int(std::string_view field, int fallback) {
  const auto v = Get(field);
  return v ? v->Int() : fallback;
}

bool SettingsReader::Bool(std::string_view field, bool fallback) {
  const auto v = Get(field);
  return v ? v->Bool() : fallback;
}

std::string SettingsReader::String(std::string_view field, std::string fallback) {
  const auto v = Get(field);
  return v ? v->String() : fallback;
}

std::string SettingsReader::RequireString(std::string_view field) {
  if (!Has(field)) ctx_.Fail(field, "missing");
  return String(field, {});
}

namespace {
// A list of 2 (or 3, when allowed) numbers; false for anything else.
bool IsNumbers(const nlohmann::json& v, std::size_t min, std::size_t max) {
  bool ok = v.is_array() && v.size() >= min && v.size() <= max;
  // The loop stops as soon as ok is false, so a value that is not a list is never indexed.
  for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
  return ok;
}
}  // namespace

Vec2 SettingsReader::Vector2(std::string_view field, Vec2 fallback) {
  const auto v = Get(field);
  if (!v) return fallback;
  if (!IsNumbers(v->Value(), 2, 2)) v->Fail("expected [x, y]");
  return {v->Element(0).Float(), v->Element(1).Float()};
}

Vec2 SettingsReader::RequireVector2(std::string_view field) {
  if (!Has(field)) ctx_.Fail(field, "missing");
  return Vector2(field, {});
}

Vec3 SettingsReader::Vector3(std::string_view field, Vec3 fallback) {
  const auto v = Get(field);
  if (!v) return fallback;
  if (!IsNumbers(v->Value(), 2, 3)) v->Fail("expected [x, y] or [x, y, z]");
  // A two-number list gets z = 0, not the fallback's z: [3, 4] reads as (3, 4, 0).
  return {v->Element(0).Float(), v->Element(1).Float(),
          v->Size() == 3 ? v->Element(2).Float() : 0.f};
}

Color SettingsReader::Colour(std::string_view field, Color fallback) {
  const auto v = Get(field);
  if (!v) return fallback;
  const std::optional<Color> c =
      ParseHexColor(v->Value().is_string() ? v->Value().get<std::string>() : "");
  if (!c) v->Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
  return *c;
}

std::string SettingsReader::Layer(std::string_view field, std::string fallback) {
  // The fallback is returned unchecked; only a name written in the template is compared with the
  // known layers.
  if (!Has(field)) return fallback;
  std::string layer = String(field, {});
  const auto& known = SortingLayers::Order();
  // While no layers are listed, every name is accepted.
  if (!known.empty() && std::find(known.begin(), known.end(), layer) == known.end())
    ctx_.Fail(field, "unknown sorting layer '" + layer + "'");
  return layer;
}

void ComponentRegistry::Register(std::string name, ComponentFactory factory) {
  // Registering a name again replaces its earlier factory.
  Factories()[std::move(name)] = std::move(factory);
}

const ComponentFactory* ComponentRegistry::Find(std::string_view name) {
  auto& f = Factories();
  auto it = f.find(name);
  // Map entries do not move, so the pointer stays valid while other names are registered.
  return it == f.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  // Names come out sorted, following the map's order.
  for (auto& [k, _] : Factories()) out.push_back(k);
  return out;
}

std::string ChildPath(Node& node, SettingsReader& s, std::string_view field, std::string fallback) {
  std::string path = s.String(field, std::move(fallback));
  // The fallback path is checked too, so the node's children must be in place before the
  // component's factory runs.
  if (!node.Find(path)) s.Context().Fail(field, "no child '" + path + "'");
  return path;
}

}  // namespace engine
