#pragma once
// A scalable face opened at one pixel height, with its rasterised glyphs cached. Faces come from
// FontLibrary (font_library.h); this header keeps FreeType out of the callers.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/font/font_types.h"

namespace advrun::font {

struct FaceSource {
  std::string file;  // font file found by fontconfig
  int index = 0;     // face index inside a collection
  std::string family;
};

class FontFace {
 public:
  // Opens `source` so that ascent + descent equal `cellHeight` pixels (the meaning of a positive
  // height for a Windows font). Bold and italic are synthesised when the file lacks them. Returns
  // null when the file cannot be opened or is not scalable.
  static std::unique_ptr<FontFace> Open(const FaceSource& source, int cellHeight, bool bold,
                                        bool italic);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FaceMetrics& Metrics() const { return metrics_; }
  const FaceSource& Source() const { return source_; }
  bool HasGlyph(char32_t codePoint) const;

  // The glyph with 17 coverage levels (0-16), as a 4-bit grey glyph-outline query gives. A code
  // point the face has no glyph for yields an empty bitmap with advance 0 and false.
  bool RasterGray17(char32_t codePoint, GlyphBitmap* out);
  // The glyph with full 8-bit coverage (0-255), for smooth screen text. Cached.
  const GlyphBitmap& Raster256(char32_t codePoint);

 private:
  FontFace() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FaceSource source_;
  FaceMetrics metrics_;
  std::mutex mutex_;
  std::unordered_map<char32_t, GlyphBitmap> cache_;
};

}  // namespace advrun::font
