/*
 * Turns font map JSON into chains of resolved system faces and looks chains up by name and
 * language. Parse reads the faces first, matching them through fontconfig, then builds the chains
 * as pointers to those faces. A fault in the text or a family that cannot be found throws, so a
 * map is returned complete or not at all. The registered loader runs the same Parse on a file read
 * through the asset store.
 */
#include "engine/text/FontMap.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"
#include "engine/text/SystemFonts.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one face entry and resolves it at once. Fontconfig offers its nearest font even for an
// unknown family, so the match is accepted only if IsRequestedFamily agrees; otherwise the error
// names the nearest family as a hint.
std::unique_ptr<FontFace> ReadFace(const std::string& name, const JsonReader& v) {
  v.Object().Only({"family", "style", "lang", "index"});
  auto face = std::make_unique<FontFace>();
  face->name = name;
  face->family = v.Get<std::string>("family", "");
  if (face->family.empty()) v.FailAt("family", "missing");
  face->style = v.Get<std::string>("style", "");
  face->lang = NormalizeLanguage(v.Get<std::string>("lang", ""));

  SystemFontQuery query{face->family, face->style, face->lang};
  SystemFont match = MatchSystemFont(query);
  if (match.file.empty() || !IsRequestedFamily(match, query))
    v.Fail("no system font of family '" + face->family + "'" +
           (match.families.empty() ? "" : " (the nearest is '" + match.families[0] + "')"));
  face->file = match.file;
  face->index = match.index;
  // There is at least one family here, since IsRequestedFamily is false for an empty list. With a
  // language given, the first name need not be the one that matched.
  face->resolvedFamily = match.families.front();
  // An explicit index replaces fontconfig's choice of face but keeps the file it matched.
  if (auto index = v.Find("index")) {
    face->index = index->Int();
    if (face->index < 0) index->Fail("expected a whole number, 0 or more");
  }
  return face;
}

}  // namespace

// Changes ASCII letters and '_' only; other bytes pass through as they are, whatever the locale.
std::string NormalizeLanguage(std::string_view language) {
  std::string out;
  for (char c : language)
    out.push_back(c == '_' ? '-' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  return out;
}

std::shared_ptr<const FontMap> FontMap::Parse(std::string_view text, std::string source) {
  const JsonSource from{source, &RaiseAs<FontError>};
  const json doc = ParseJson<json>(text, from);
  const JsonReader map(doc, from);
  if (!doc.is_object()) map.Fail("expected an object with \"faces\" and \"fonts\"");
  map.Only({"faces", "fonts"});
  const JsonReader faces = map.Member("faces").Object();
  const JsonReader fonts = map.Member("fonts").Object();

  auto out = std::make_shared<FontMap>();
  out->source_ = source;
  FontConfigSession session;  // one fontconfig load for every face below
  faces.ForEachMember([&](const std::string& name, const JsonReader& face) {
    out->faces_[name] = ReadFace(name, face);
  });
  fonts.ForEachMember([&](const std::string& name, const JsonReader& list) {
    if (!list.Value().is_array() || list.Size() == 0) list.Fail("expected a list of face names");
    FontChain chain{name, {}};
    list.ForEachElement([&](std::size_t, const JsonReader& entry) {
      if (!entry.Value().is_string()) entry.Fail("expected a face name");
      // The map owns its faces through unique_ptr, so this pointer stays valid as long as the map
      // lives, even if the container is rearranged.
      const FontFace* face = out->Face(entry.String());
      if (!face) entry.Fail("no face named '" + entry.String() + "'");
      chain.faces.push_back(face);
    });
    out->chains_[name] = std::move(chain);
  });
  return out;
}

// Tries the language variant first, then the plain name: "Display" with "zh_TW" looks for
// "Display@zh-tw", then "Display". Chain names are stored as written in the map, so a variant is
// found here only if its suffix is already in lower case with '-'.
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
