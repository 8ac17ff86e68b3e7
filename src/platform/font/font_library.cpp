/*
 * Turns a Windows face name from the game into a font file and an opened, shared FontFace. Locate
 * tries the name's metric twin, then the name itself, then a Japanese gothic face, rejecting the
 * substitutes fontconfig offers; its results, misses included, are cached per family and style.
 * Open then caches faces by file, collection index, height and style, so names resolving to the
 * same file share one face. One mutex guards both caches.
 */
#include "platform/font/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace advrun::font {
namespace {

// The Windows faces the game names and the metric-compatible faces that stand in for them.
struct FaceTwin {
  std::string_view windowsName;
  std::string_view twin;
};
// Matched exactly or through SameFamily, so "ms-gothic" also finds IPAGothic; the full-width names
// compare equal only when their non-ASCII bytes are identical.
constexpr FaceTwin kTwins[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS Gothic", "IPAGothic"},
    {"MS PGothic", "IPAPGothic"},   {"Arial", "Liberation Sans"},
};

// When nothing else is found, and for characters a Latin face lacks.
constexpr std::string_view kLastResortFamily = "IPAGothic";
constexpr std::string_view kProportionalFallbackFamily = "IPAPGothic";

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Ignores ASCII case, spaces and hyphens: "Liberation-Sans" and "liberationsans" are the same
// family.
bool SameFamily(std::string_view a, std::string_view b) {
  auto strip = [](std::string_view s) {
    std::string out;
    for (char c : LowerAscii(s)) {
      if (c != ' ' && c != '-') out.push_back(c);
    }
    return out;
  };
  return strip(a) == strip(b);
}

// Asks fontconfig for `family` and accepts the answer only when it really is that family
// (fontconfig otherwise substitutes a default face, which would hide a missing font).
std::optional<FaceSource> MatchFamily(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FaceSource> source;
  FcChar8* file = nullptr;
  int index = 0;
  bool familyMatches = false;
  FcChar8* matchedFamily = nullptr;
  // A face may list several family names; any one of them matching is enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
    if (SameFamily(reinterpret_cast<const char*>(matchedFamily), family)) familyMatches = true;
  }
  if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The file string belongs to match, so it is copied before match is destroyed; family keeps
    // the requested name, not fontconfig's.
    source = FaceSource{reinterpret_cast<const char*>(file), index, family};
  }
  FcPatternDestroy(match);
  return source;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() { fontconfigReady_ = FcInit() == FcTrue; }

// Gives fontconfig's own allocations back at exit, so leak checkers see a clean process.
FontLibrary::~FontLibrary() {
  if (fontconfigReady_) FcFini();
}

std::vector<std::string> FontLibrary::CandidateFamilies(std::string_view familyUtf8) {
  std::vector<std::string> families;
  for (const auto& twin : kTwins) {
    if (familyUtf8 == twin.windowsName || SameFamily(familyUtf8, twin.windowsName)) {
      families.emplace_back(twin.twin);
    }
  }
  // An empty name yields no candidates, so Locate goes straight to the last resort.
  if (!familyUtf8.empty()) families.emplace_back(familyUtf8);
  return families;
}

std::optional<FaceSource> FontLibrary::Locate(std::string_view familyUtf8, bool bold, bool italic) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto key = std::make_tuple(std::string(familyUtf8), bold, italic);
  // A cached nullopt is returned too, so a missing family is asked of fontconfig only once.
  if (auto found = located_.find(key); found != located_.end()) return found->second;
  std::optional<FaceSource> source;
  if (fontconfigReady_) {
    for (const auto& family : CandidateFamilies(familyUtf8)) {
      source = MatchFamily(family, bold, italic);
      if (source) break;
    }
    // The last resort passes the same family check, so the result can still be nullopt.
    if (!source) source = MatchFamily(std::string(kLastResortFamily), bold, italic);
  }
  located_[key] = source;
  return source;
}

std::shared_ptr<FontFace> FontLibrary::Open(const FaceRequest& request) {
  // Called before taking mutex_, because Locate locks it itself and std::mutex is not recursive.
  std::optional<FaceSource> source = Locate(request.familyUtf8, request.bold, request.italic);
  if (!source) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  // Example key: ("/fonts/ipag.ttf#0", 24, false, false); bold and italic belong to it because
  // synthesis is fixed when a face is opened.
  auto key = std::make_tuple(source->file + "#" + std::to_string(source->index), request.height,
                             request.bold, request.italic);
  if (auto found = faces_.find(key); found != faces_.end()) return found->second;
  std::shared_ptr<FontFace> face =
      FontFace::Open(*source, request.height, request.bold, request.italic);
  // A failed FontFace::Open stores null, so later identical requests return null without
  // reopening.
  faces_[key] = face;
  return face;
}

std::shared_ptr<FontFace> FontLibrary::OpenFallback(const FaceRequest& request) {
  FaceRequest fallback = request;
  // Keeps height and style; if IPAPGothic is absent, Locate falls back to IPAGothic.
  fallback.familyUtf8 = std::string(kProportionalFallbackFamily);
  return Open(fallback);
}

}  // namespace advrun::font
