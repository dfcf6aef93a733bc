#include "engine/text/FontMap.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/text/SystemFonts.h"

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
  throw FontError(source + ": " + what);
}

std::string OptionalString(const json& obj, const char* field, const std::string& where,
                           const std::string& source) {
  auto it = obj.find(field);
  if (it == obj.end()) return {};
  if (!it->is_string()) Fail(source, where + " field '" + field + "': expected text");
  return it->get<std::string>();
}

std::unique_ptr<FontFace> ReadFace(const std::string& name, const json& v,
                                   const std::string& source) {
  const std::string where = "face '" + name + "'";
  if (!v.is_object()) Fail(source, where + ": expected an object");
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "family" && it.key() != "style" && it.key() != "lang" && it.key() != "index")
      Fail(source, where + " field '" + it.key() + "': unknown field");
  auto face = std::make_unique<FontFace>();
  face->name = name;
  face->family = OptionalString(v, "family", where, source);
  if (face->family.empty()) Fail(source, where + " field 'family': missing");
  face->style = OptionalString(v, "style", where, source);
  face->lang = NormalizeLanguage(OptionalString(v, "lang", where, source));

  SystemFontQuery query{face->family, face->style, face->lang};
  SystemFont match = MatchSystemFont(query);
  if (match.file.empty() || !IsRequestedFamily(match, query))
    Fail(source,
         where + ": no system font of family '" + face->family + "'" +
             (match.families.empty() ? "" : " (the nearest is '" + match.families[0] + "')"));
  face->file = match.file;
  face->index = match.index;
  face->resolvedFamily = match.families.front();
  if (auto it = v.find("index"); it != v.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0)
      Fail(source, where + " field 'index': expected a whole number, 0 or more");
    face->index = it->get<int>();
  }
  return face;
}

}  // namespace

std::string NormalizeLanguage(std::string_view language) {
  std::string out;
  for (char c : language)
    out.push_back(c == '_' ? '-' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  return out;
}

std::shared_ptr<const FontMap> FontMap::Parse(std::string_view text, std::string source) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) Fail(source, "not valid JSON");
  if (!doc.is_object()) Fail(source, "expected an object with \"faces\" and \"fonts\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "faces" && it.key() != "fonts")
      Fail(source, "field '" + it.key() + "': unknown field");
  const auto faces = doc.find("faces");
  const auto fonts = doc.find("fonts");
  if (faces == doc.end() || !faces->is_object()) Fail(source, "field 'faces': expected an object");
  if (fonts == doc.end() || !fonts->is_object()) Fail(source, "field 'fonts': expected an object");

  auto map = std::make_shared<FontMap>();
  map->source_ = source;
  FontConfigSession session;  // one fontconfig load for every face below
  for (auto it = faces->begin(); it != faces->end(); ++it)
    map->faces_[it.key()] = ReadFace(it.key(), it.value(), source);
  for (auto it = fonts->begin(); it != fonts->end(); ++it) {
    const std::string where = "font '" + it.key() + "'";
    if (!it->is_array() || it->empty()) Fail(source, where + ": expected a list of face names");
    FontChain chain{it.key(), {}};
    for (const json& f : *it) {
      if (!f.is_string()) Fail(source, where + ": expected a list of face names");
      const FontFace* face = map->Face(f.get<std::string>());
      if (!face) Fail(source, where + ": no face named '" + f.get<std::string>() + "'");
      chain.faces.push_back(face);
    }
    map->chains_[it.key()] = std::move(chain);
  }
  return map;
}

const FontChain& FontMap::Chain(std::string_view name, std::string_view language) const {
  if (!language.empty()) {
    const std::string variant = std::string(name) + "@" + NormalizeLanguage(language);
    if (auto it = chains_.find(variant); it != chains_.end()) return it->second;
  }
  if (auto it = chains_.find(name); it != chains_.end()) return it->second;
  throw FontError("font '" + std::string(name) + "' is not in " + source_);
}

const FontFace* FontMap::Face(std::string_view name) const {
  auto it = faces_.find(name);
  return it == faces_.end() ? nullptr : it->second.get();
}

std::vector<std::string> FontMap::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : chains_) out.push_back(name);
  return out;
}

void RegisterFontMapLoader(AssetStore& store) {
  store.RegisterLoader<FontMap>(
      [](AssetStore& s, const std::string& address) -> Task<std::shared_ptr<const FontMap>> {
        co_return FontMap::Parse(s.ReadFile(address), address);
      });
}

}  // namespace engine
