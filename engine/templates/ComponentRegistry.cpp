#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/render/Sorting.h"

namespace engine {
namespace {
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> f;
  return f;
}
}  // namespace

void TemplateContext::Fail(std::string_view field, std::string_view problem) const {
  std::string where = file;
  if (!path.empty()) where += " " + path;
  if (!field.empty()) where += " field '" + std::string(field) + "'";
  throw TemplateError(where + ": " + std::string(problem));
}

SettingsReader::SettingsReader(const nlohmann::json& settings, const TemplateContext& ctx)
    : settings_(settings), ctx_(ctx) {
  if (!settings_.is_object() && !settings_.is_null()) ctx_.Fail("", "settings must be an object");
}

void SettingsReader::Finish() {
  if (!settings_.is_object()) return;
  for (auto it = settings_.begin(); it != settings_.end(); ++it)
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
      ctx_.Fail(it.key(), "unknown field");
}

bool SettingsReader::Has(std::string_view field) const {
  return settings_.is_object() && settings_.contains(field);
}

const nlohmann::json* SettingsReader::Get(std::string_view field) {
  read_.emplace_back(field);
  if (!settings_.is_object()) return nullptr;
  auto it = settings_.find(field);
  return it == settings_.end() ? nullptr : &*it;
}

const nlohmann::json* SettingsReader::Raw(std::string_view field) {
  return Get(field);
}

float SettingsReader::ToFloat(const nlohmann::json& v, std::string_view field) const {
  // A double beyond float range would turn into infinity (or worse) on the way in.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
    ctx_.Fail(field, "number out of range");
  return static_cast<float>(d);
}

float SettingsReader::Float(std::string_view field, float fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  if (!v->is_number()) ctx_.Fail(field, "expected a number");
  return ToFloat(*v, field);
}

float SettingsReader::RequireFloat(std::string_view field) {
  if (!Has(field)) ctx_.Fail(field, "missing");
  return Float(field, 0);
}

int SettingsReader::Int(std::string_view field, int fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  if (!v->is_number_integer()) ctx_.Fail(field, "expected a whole number");
  // Unsigned and wide values would wrap silently in get<int>().
  bool fits = v->is_number_unsigned()
                  ? v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                  : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                        v->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) ctx_.Fail(field, "number out of range");
  return v->get<int>();
}

bool SettingsReader::Bool(std::string_view field, bool fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  if (!v->is_boolean()) ctx_.Fail(field, "expected true or false");
  return v->get<bool>();
}

std::string SettingsReader::String(std::string_view field, std::string fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  if (!v->is_string()) ctx_.Fail(field, "expected a string");
  return v->get<std::string>();
}

std::string SettingsReader::RequireString(std::string_view field) {
  if (!Has(field)) ctx_.Fail(field, "missing");
  return String(field, {});
}

Vec2 SettingsReader::Vector2(std::string_view field, Vec2 fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    ctx_.Fail(field, "expected [x, y]");
  return {ToFloat((*v)[0], field), ToFloat((*v)[1], field)};
}

Vec2 SettingsReader::RequireVector2(std::string_view field) {
  if (!Has(field)) ctx_.Fail(field, "missing");
  return Vector2(field, {});
}

Vec3 SettingsReader::Vector3(std::string_view field, Vec3 fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  bool ok = v->is_array() && (v->size() == 2 || v->size() == 3);
  for (std::size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_number();
  if (!ok) ctx_.Fail(field, "expected [x, y] or [x, y, z]");
  return {ToFloat((*v)[0], field), ToFloat((*v)[1], field),
          v->size() == 3 ? ToFloat((*v)[2], field) : 0.f};
}

Color SettingsReader::Colour(std::string_view field, Color fallback) {
  const auto* v = Get(field);
  if (!v) return fallback;
  const std::optional<Color> c = ParseHexColor(v->is_string() ? v->get<std::string>() : "");
  if (!c) ctx_.Fail(field, "expected \"#rrggbb\" or \"#rrggbbaa\"");
  return *c;
}

std::string SettingsReader::Layer(std::string_view field, std::string fallback) {
  if (!Has(field)) return fallback;
  std::string layer = String(field, {});
  const auto& known = SortingLayers::Order();
  if (!known.empty() && std::find(known.begin(), known.end(), layer) == known.end())
    ctx_.Fail(field, "unknown sorting layer '" + layer + "'");
  return layer;
}

void ComponentRegistry::Register(std::string name, ComponentFactory factory) {
  Factories()[std::move(name)] = std::move(factory);
}

const ComponentFactory* ComponentRegistry::Find(std::string_view name) {
  auto& f = Factories();
  auto it = f.find(name);
  return it == f.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, _] : Factories()) out.push_back(k);
  return out;
}

}  // namespace engine
