/*
 * Loads a template file into a checked ObjectTemplate. A load parses the JSON into a tree of node
 * specs, collects the nodes that include other templates and loads each through the same store,
 * which brings control back here for a nested file. It then wraps the tree, checks its expanded
 * node count and builds it once as a trial. Loads through one registration share a chain of
 * addresses, which is how a cycle is noticed; this relies on a nested load finishing before its
 * includer goes on.
 */
#include "engine/templates/TemplateLoader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Extensions.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/TemplateJson.h"

namespace engine {
namespace {

using nlohmann::json;
using TemplatePtr = std::shared_ptr<const ObjectTemplate>;
// The templates being loaded right now, outermost first. Template loads never suspend, so an
// include's load runs inside its includer's and this is exactly the chain of includes.
using LoadChain = std::vector<std::string>;

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Counts the insertions, deletions and replacements that turn a into b, ignoring case, with a
// single row of the usual table: "colorect" to "ColorRect" is 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Kept because it becomes the diagonal for the next column once row[j] is overwritten.
      std::size_t up = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// A near miss among the registered names, for the common typo.
std::string Suggestion(std::string_view type) {
  std::string best;
  // Starting at 3 with a strict comparison allows at most 2 edits; on a tie the first name in
  // sorted order stays.
  std::size_t bestDistance = 3;
  for (const std::string& name : ComponentRegistry::Names()) {
    std::size_t d = EditDistance(type, name);
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  return best.empty() ? "" : " (did you mean '" + best + "'?)";
}

ComponentSpec ParseComponent(const json& j, const TemplateContext& ctx) {
  if (!j.is_object()) ctx.Fail("", "a component must be an object");
  std::string name =
      JsonReader(j, {ctx.file, &RaiseAs<TemplateError>}, ctx.path).Require<std::string>("type");
  if (!ComponentRegistry::Find(name))
    ctx.Fail("type", "unknown component '" + name + "'" + Suggestion(name));
  ComponentSpec c{name, j, ctx.path};
  // Left in, "type" would be refused by Finish as a field the factory never read.
  c.settings.erase("type");
  return c;
}

Quat ReadRotation(SettingsReader& r) {
  // The caller has checked that the field is present, so v is used without a null test. A bare
  // number turns about z: 90 becomes Euler (0, 0, 90).
  const json* v = r.Raw("rotation");
  if (v->is_number()) return Quat::Euler({0, 0, r.Float("rotation", 0)});
  // Vector3 would also take two numbers, so the length is checked here.
  if (!v->is_array() || v->size() != 3)
    r.Context().Fail("rotation", "expected degrees about z or [x, y, z]");
  return Quat::Euler(r.Vector3("rotation", {}));
}

Vec3 ReadScale(SettingsReader& r) {
  const json* v = r.Raw("scale");
  if (v->is_number()) {
    float s = r.Float("scale", 1);
    return {s, s, s};
  }
  // Vector3 would fill the missing z with 0 and flatten the node, so z is set to 1: [2, 3] gives
  // (2, 3, 1).
  if (v->is_array() && v->size() == 2) return Vec3(r.Vector2("scale", {}), 1);
  if (!v->is_array() || v->size() != 3)
    r.Context().Fail("scale", "expected s, [x, y] or [x, y, z]");
  return r.Vector3("scale", {});
}

const json* ReadList(SettingsReader& r, std::string_view field) {
  const json* v = r.Raw(field);
  if (v && !v->is_array()) r.Context().Fail(field, "expected a list");
  return v;
}

NodeSpec ParseNode(const json& j, const std::string& path, int depth, const std::string& file,
                   AssetStore* store) {
  TemplateContext ctx{file, path, store};
  if (!j.is_object()) ctx.Fail("", "a node must be an object");
  // Checked before any child is parsed, which also bounds this function's recursion; the root is
  // level 1.
  if (depth > TemplateLimits::kMaxDepth)
    ctx.Fail("", "nodes nest deeper than " + std::to_string(TemplateLimits::kMaxDepth) + " levels");
  SettingsReader r(j, ctx);
  NodeSpec n;
  n.path = path;
  if (r.Has("include")) {
    n.includeAddress = r.RequireString("include");
    if (!EndsWith(n.includeAddress, ext::kTemplate))
      ctx.Fail("include",
               "expected the address of a template (" + std::string(ext::kTemplate) + ")");
  }
  // Only a node with an include may go without a name; it then keeps the included root's.
  if (r.Has("name") || n.includeAddress.empty()) {
    std::string name = r.RequireString("name");
    if (name.empty()) ctx.Fail("name", "must not be empty");
    // Children are found by "A/B" paths, so a slash in a name would make it unreachable.
    if (name.find('/') != std::string::npos) ctx.Fail("name", "must not contain '/'");
    n.name = std::move(name);
  }
  if (r.Has("active")) n.active = r.Bool("active", true);
  if (r.Has("position")) n.position = r.Vector3("position", {});
  if (r.Has("rotation")) n.rotation = ReadRotation(r);
  if (r.Has("scale")) n.scale = ReadScale(r);
  const json* components = ReadList(r, "components");
  const json* children = ReadList(r, "children");
  if (!n.includeAddress.empty() && (components || children))
    ctx.Fail(components ? "components" : "children", "not allowed beside 'include'");
  r.Finish();

  if (components)
    for (std::size_t i = 0; i < components->size(); ++i)
      n.components.push_back(ParseComponent(
          (*components)[i], {file, path + "/components/" + std::to_string(i), store}));
  if (children)
    for (std::size_t i = 0; i < children->size(); ++i)
      n.children.push_back(ParseNode((*children)[i], path + "/children/" + std::to_string(i),
                                     depth + 1, file, store));
  return n;
}

struct IncludeSite {
  NodeSpec* node;
  int depth;
};

// The sites point into the tree, so it must not be moved or resized until the includes are filled
// in.
void CollectIncludes(NodeSpec& n, int depth, std::vector<IncludeSite>& out) {
  if (!n.includeAddress.empty()) out.push_back({&n, depth});
  for (NodeSpec& c : n.children) CollectIncludes(c, depth + 1, out);
}

std::string Join(const LoadChain& chain, const std::string& last) {
  std::string s;
  for (const std::string& a : chain) s += a + " -> ";
  return s + last;
}

// Keeps an address on the chain for the length of a load and takes it off on every way out,
// exceptions included. Entries must end in reverse order, since the last address is popped
// whichever it is.
struct ChainEntry {
  LoadChain& chain;
  ChainEntry(LoadChain& c, const std::string& address) : chain(c) { chain.push_back(address); }
  ~ChainEntry() { chain.pop_back(); }
  ChainEntry(const ChainEntry&) = delete;
  ChainEntry& operator=(const ChainEntry&) = delete;
};

Task<TemplatePtr> LoadTemplate(AssetStore& store, std::string address,
                               std::shared_ptr<LoadChain> chain) {
  // Pushed before the includes are checked, so a template that includes itself is caught as well.
  ChainEntry entry(*chain, address);
  json j = ParseTemplateJson(store.ReadFile(address), address);
  NodeSpec root = ParseNode(j, "", 1, address, &store);

  std::vector<IncludeSite> sites;
  CollectIncludes(root, 1, sites);
  for (IncludeSite& site : sites) {
    TemplateContext ctx{address, site.node->path, &store};
    const std::string& target = site.node->includeAddress;
    if (std::find(chain->begin(), chain->end(), target) != chain->end())
      ctx.Fail("include", "include cycle " + Join(*chain, target));
    try {
      site.node->include = co_await store.Load<ObjectTemplate>(target);
    } catch (const TemplateError&) {
      throw;
    } catch (const AssetError& e) {
      ctx.Fail("include", e.what());  // a missing or unreadable file
    }
    // The included root takes the place of the site's node, hence the minus 1: a site at level 3
    // with a template 4 deep reaches level 6.
    if (site.depth - 1 + site.node->include->Depth() > TemplateLimits::kMaxDepth)
      ctx.Fail("include", "nodes nest deeper than " + std::to_string(TemplateLimits::kMaxDepth) +
                              " levels with this template");
  }

  auto tmpl = std::make_shared<ObjectTemplate>(address, &store, std::move(root));
  // Counted before the trial build, so an oversized tree is refused without being built.
  if (tmpl->NodeCount() > TemplateLimits::kMaxNodes)
    throw TemplateError(address + ": more than " + std::to_string(TemplateLimits::kMaxNodes) +
                        " nodes, includes expanded");
  CheckTemplate(*tmpl);
  co_return tmpl;
}

}  // namespace

void RegisterTemplateLoader(AssetStore& store) {
  // The lambda's copy keeps the chain alive as long as the loader.
  auto chain = std::make_shared<LoadChain>();
  store.RegisterLoader<ObjectTemplate>([chain](AssetStore& s, const std::string& address) {
    return LoadTemplate(s, address, chain);
  });
}

std::shared_ptr<const ObjectTemplate> LoadTemplateNow(AssetStore& store,
                                                      const std::string& address) {
  Task<TemplatePtr> t = store.Load<ObjectTemplate>(address);
  // Only a loader that waits could leave it unfinished; let that load end on its own.
  if (!t.IsDone()) throw AssetError("template load did not finish at once: " + address);
  return t.Result();
}

}  // namespace engine
