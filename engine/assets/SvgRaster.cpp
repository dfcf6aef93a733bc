/*
 * Makes RGBA32 surfaces from SVG text and PNG bytes through SDL2_image, and reads SVG markup with
 * a small tag scanner of its own. The scanner serves both the design size and the warnings;
 * RasterPixels turns a design size into the whole pixels that RasteriseSvg takes. Failures to
 * read, decode or convert are thrown as std::runtime_error, and surfaces are held by SurfacePtr
 * from the moment SDL returns them. Calls share no state here beyond the once flag for the codecs.
 */
#include "engine/assets/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// The name and attributes are views into the scanned text, so a Tag must not outlive that text.
struct Tag {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  // With a repeated attribute the first one wins.
  std::optional<std::string_view> Get(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return v;
    return std::nullopt;
  }
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
         c == '_' || c == '-' || c == '.';
}

// Calls fn for every start tag in document order, with its attributes; stops when fn returns
// false or the markup ends. Only what the size and the warnings need: no entities, no nesting.
void ForEachTag(std::string_view s, const std::function<bool(const Tag&)>& fn) {
  std::size_t i = 0;
  // A missing terminator moves i to the end of the text, which ends the scan.
  auto skipPast = [&](std::string_view end) {
    std::size_t at = s.find(end, i);
    i = at == std::string_view::npos ? s.size() : at + end.size();
  };
  while ((i = s.find('<', i)) != std::string_view::npos) {
    // The order of these tests matters: comments and CDATA also begin with "<!", and that rule
    // would stop at the first '>' inside them.
    std::string_view rest = s.substr(i);
    if (rest.starts_with("<!--")) {
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("<?")) {
      skipPast("?>");
    } else if (rest.starts_with("<!") || rest.starts_with("</")) {
      skipPast(">");
    } else {
      Tag tag;
      std::size_t j = i + 1;
      while (j < s.size() && IsNameChar(s[j])) ++j;
      tag.name = s.substr(i + 1, j - i - 1);
      for (;;) {
        while (j < s.size() && IsSpace(s[j])) ++j;
        // The '/' of a self-closing tag ends the attributes too; whatever follows is passed over
        // by the search for the next '<'.
        if (j >= s.size() || s[j] == '>' || s[j] == '/') break;
        std::size_t k = j;
        while (k < s.size() && IsNameChar(s[k])) ++k;
        std::string_view key = s.substr(j, k - j);
        while (k < s.size() && IsSpace(s[k])) ++k;
        if (key.empty() || k >= s.size() || s[k] != '=') return;  // malformed: stop reading
        ++k;
        while (k < s.size() && IsSpace(s[k])) ++k;
        if (k >= s.size() || (s[k] != '"' && s[k] != '\'')) return;
        // The value runs to the same quote that opened it, so a '>', a '/' or the other kind of
        // quote inside it does not end the tag.
        std::size_t close = s.find(s[k], k + 1);
        if (close == std::string_view::npos) return;
        tag.attributes.emplace_back(key, s.substr(k + 1, close - k - 1));
        j = close + 1;
      }
      // j is at least one past the '<', so the scan moves on even when the name is empty.
      i = j;
      if (!fn(tag)) return;
    }
  }
}

std::string_view Trim(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  return v;
}

// A number at the start of v; the rest of v is left in `rest`.
std::optional<double> ParseNumber(std::string_view v, std::string_view* rest) {
  v = Trim(v);
  // from_chars accepts neither leading spaces nor a '+', so both are removed first. It stops at
  // the first character that is not part of the number: "12.5mm" gives 12.5 and leaves "mm".
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc() || !std::isfinite(d)) return std::nullopt;
  *rest = Trim(std::string_view(end, std::size_t(v.data() + v.size() - end)));
  return d;
}

// A length in px the way the reader converts it (96 dpi); nullopt for relative units.
std::optional<double> ParseLength(std::string_view v) {
  // "72pt" is 72 x 96/72 = 96 px. "50%" and "2em" match no unit and give nullopt, which lets the
  // caller fall back to the viewBox. Units are compared exactly, so "PX" is not known either.
  std::string_view unit;
  std::optional<double> d = ParseNumber(v, &unit);
  if (!d) return std::nullopt;
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"", 1.0},         {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 96.0 / 6.0},
      {"mm", 96 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0}};
  for (const auto& [name, factor] : kUnits)
    if (unit == name) return *d * factor;
  return std::nullopt;
}

// A viewBox's width and height ("minX minY width height", spaces or commas).
std::optional<SvgSize> ParseViewBox(std::string_view v) {
  // "0 0 160 120" gives 160 x 120; the two minimums must parse but are then dropped. Text after
  // the fourth number is ignored.
  double n[4];
  for (double& x : n) {
    v = Trim(v);
    if (!v.empty() && v.front() == ',') v.remove_prefix(1);
    // v is both input and output here, which works because ParseNumber takes its text by value.
    std::optional<double> d = ParseNumber(v, &v);
    if (!d) return std::nullopt;
    x = *d;
  }
  return SvgSize{n[2], n[3]};
}

// The surface must not be null. One that is already RGBA32 is handed back without a copy.
SurfacePtr ToRgba32(SurfacePtr s) {
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SurfacePtr out = AdoptSurface(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!out)
    throw std::runtime_error(std::string("picture could not be converted: ") + SDL_GetError());
  return out;
}

}  // namespace

void InitImageCodecs() {
  // IMG_Init is not thread-safe; once it has run, the codecs only read its flags.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

// Takes over the surface, so the caller must not free it. Null gives null, which lets callers test
// one pointer for failure.
SurfacePtr AdoptSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return SurfacePtr(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

SvgSize ReadSvgDesignSize(std::string_view svg) {
  std::optional<Tag> root;
  // Returning false stops at the first start tag, the root. If that tag is malformed the scanner
  // gives up before calling back, and the document is refused as having no root.
  ForEachTag(svg, [&](const Tag& t) {
    root = t;
    return false;
  });
  if (!root || root->name != "svg") throw std::runtime_error("not an SVG document (no <svg> root)");
  std::optional<SvgSize> box;
  if (auto v = root->Get("viewBox")) box = ParseViewBox(*v);
  std::optional<double> w, h;
  if (auto v = root->Get("width")) w = ParseLength(*v);
  if (auto v = root->Get("height")) h = ParseLength(*v);
  // Each side falls back alone: width="200" with a viewBox of "0 0 160 120" gives 200 x 120. A
  // side written as 0 or negative counts as given, so the viewBox does not replace it and the
  // check below throws.
  SvgSize size{w ? *w : box ? box->width : 0, h ? *h : box ? box->height : 0};
  if (!(size.width > 0) || !(size.height > 0))
    throw std::runtime_error("the SVG has no size: give its root a width and height or a viewBox");
  return size;
}

PixelSize RasterPixels(SvgSize units, double rasterScale) {
  // The nearest whole number: the picture is then within half a pixel of the size it is drawn
  // at, which draws it as a plain copy.
  auto px = [&](double u) {
    // 160.4 units at a scale of 1.5 are 240.6, which becomes 241 pixels.
    double p = std::round(u * rasterScale);
    if (!(p >= 1)) return 1;  // also catches NaN
    // Converting a double beyond int's range is undefined, so it is capped first. The cap is still
    // far above kMaxPicturePixels, so RasteriseSvg refuses such a size.
    return p > 1e9 ? 1'000'000'000 : int(p);
  };
  return {px(units.width), px(units.height)};
}

SurfacePtr RasteriseSvg(std::string_view svg, PixelSize size) {
  if (size.width < 1 || size.height < 1 || size.width > kMaxPicturePixels ||
      size.height > kMaxPicturePixels)
    throw std::runtime_error("a picture of " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + " px is too large (the limit is " +
                             std::to_string(kMaxPicturePixels) + " px a side)");
  // The stream reads the caller's bytes in place, so svg must stay alive until the stream is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) throw std::runtime_error(std::string("SVG could not be read: ") + SDL_GetError());
  SurfacePtr s = AdoptSurface(IMG_LoadSizedSVG_RW(rw, size.width, size.height));
  SDL_RWclose(rw);  // this reader does not close its source
  if (!s) throw std::runtime_error(std::string("SVG could not be rasterised: ") + IMG_GetError());
  // The row copy below counts four bytes a pixel, so the format has to be settled first.
  s = ToRgba32(std::move(s));
  if (s->w == size.width && s->h == size.height) return s;
  // The reader sizes its surface as ceil(design x scale) in float, which can land a pixel off
  // the size asked for: copy into exactly that size, clear where the drawing does not reach.
  SurfacePtr exact = AdoptSurface(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!exact) throw std::runtime_error(std::string("out of memory: ") + SDL_GetError());
  // Rows may be padded, so the clear goes by pitch, and the copy below steps each surface by its
  // own pitch.
  std::memset(exact->pixels, 0, std::size_t(exact->pitch) * std::size_t(exact->h));
  // Copies the overlap of the two. Asked for 100 wide and given 101, the last column is dropped;
  // given 99, the last column stays clear.
  const int rows = std::min(s->h, exact->h);
  const std::size_t rowBytes = std::size_t(std::min(s->w, exact->w)) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(static_cast<Uint8*>(exact->pixels) + y * exact->pitch,
                static_cast<const Uint8*>(s->pixels) + y * s->pitch, rowBytes);
  return exact;
}

SurfacePtr InFormat(SurfacePtr s, std::uint32_t format) {
  // Null passes through as null; a failed conversion throws.
  if (!s || format == 0 || s->format->format == format) return s;
  SurfacePtr out = AdoptSurface(SDL_ConvertSurfaceFormat(s.get(), format, 0));
  if (!out)
    throw std::runtime_error(std::string("picture could not be converted: ") + SDL_GetError());
  return out;
}

SurfacePtr DecodePng(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // IMG_Load_RW picks a decoder from the content, so without this check another supported picture
  // format could pass as a PNG.
  if (!bytes.starts_with(kSignature)) throw std::runtime_error("not a PNG file");
  InitImageCodecs();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) throw std::runtime_error(std::string("PNG could not be read: ") + SDL_GetError());
  // freesrc = 1 closes the stream on success and on failure, so there is no SDL_RWclose here as
  // there is in RasteriseSvg.
  SurfacePtr s = AdoptSurface(IMG_Load_RW(rw, /*freesrc=*/1));
  if (!s) throw std::runtime_error(std::string("PNG could not be decoded: ") + IMG_GetError());
  // The size is known from the decoded surface, so the limit is applied after decoding but before
  // a conversion makes a second copy.
  if (s->w > kMaxPicturePixels || s->h > kMaxPicturePixels)
    throw std::runtime_error("PNG of " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                             " px is too large");
  return ToRgba32(std::move(s));
}

std::vector<std::string> SvgReaderWarnings(std::string_view svg) {
  std::vector<std::string> out;
  // Keeps the first of equal messages, so ten <text> tags give one line. Gradients without an id
  // all appear as '?' and share a line as well.
  auto once = [&](std::string w) {
    if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(std::move(w));
  };
  // Malformed markup ends the scan early, so the warnings cover the document up to that point.
  ForEachTag(svg, [&](const Tag& t) {
    if (t.name == "style") once("<style> is ignored by the SVG reader: give colours as attributes");
    if (t.name == "use") once("<use> is ignored by the SVG reader: repeat the shape instead");
    if (t.name == "text") once("<text> is ignored by the SVG reader: convert text to paths");
    if ((t.name == "circle" || t.name == "ellipse") && t.Get("stroke-dasharray"))
      once("the SVG reader dashes a <" + std::string(t.name) +
           "> from memory it never wrote, differently each time: draw the dashes as separate "
           "pieces of a path");
    if (t.name != "linearGradient" && t.name != "radialGradient") return true;
    std::string id(t.Get("id").value_or("?"));
    if (t.Get("fx") || t.Get("fy"))
      once("gradient '" + id + "': the SVG reader ignores focal points (fx, fy)");
    // Comes after the focal point check, which holds for both kinds of units. An absent
    // gradientUnits goes on to the fraction check, since SVG's default is fractions of the shape's
    // box.
    if (t.Get("gradientUnits").value_or("") == "userSpaceOnUse") return true;
    for (const char* key : {"x1", "y1", "x2", "y2", "cx", "cy", "r"}) {
      auto v = t.Get(key);
      // x1="0" is reported, x1="0%" is not, and an absent attribute is passed over. One hit is
      // enough for a gradient, hence the break.
      if (v && Trim(*v).find('%') == std::string_view::npos) {
        once("gradient '" + id +
             "' uses 0..1 fractions, which the SVG reader draws as a flat colour: write them in % "
             "or use gradientUnits=\"userSpaceOnUse\"");
        break;
      }
    }
    return true;
  });
  return out;
}

}  // namespace engine
