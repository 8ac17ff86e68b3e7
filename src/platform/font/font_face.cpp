/*
 * Opens a scalable FreeType face sized so that its cell fills a requested pixel height, and
 * rasterises glyphs on demand into a cache kept per face. Instances exist only through Open.
 * Raster256 fills the cache under the face's mutex, and RasterGray17 derives its 17-level copy
 * from that cached entry. All faces share one FreeType library, and creating or destroying a face
 * is serialised by one process-wide lock.
 */
#include "platform/font/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace advrun::font {
namespace {

// One FreeType library for the process; faces are used under their own locks.
FT_Library SharedLibrary() {
  // Runs once on first use; if FreeType fails to start, the null library is kept and every later
  // Open returns null.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
    return lib;
  }();
  return library;
}

// Held around FT_New_Face and FT_Done_Face, which touch the shared library; glyph loading relies
// on each face's own mutex instead.
std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
  bool emboldenSynthetic = false;
  bool obliqueSynthetic = false;
};

FontFace::~FontFace() {
  if (impl_ && impl_->face) {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    FT_Done_Face(impl_->face);
  }
}

std::unique_ptr<FontFace> FontFace::Open(const FaceSource& source, int cellHeight, bool bold,
                                         bool italic) {
  if (cellHeight <= 0 || cellHeight > 1024) return nullptr;
  FT_Library library = SharedLibrary();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    // Nothing is owned yet, so this early return leaks nothing.
    if (FT_New_Face(library, source.file.c_str(), source.index, &face) != 0) return nullptr;
  }
  std::unique_ptr<FontFace> result(new FontFace());
  result->impl_ = std::make_unique<Impl>();
  result->impl_->face = face;
  result->source_ = source;
  // From here the face belongs to result, so returning null frees it through the destructor.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;

  // Windows scales a font so that its cell (ascent plus descent) fills the requested height. The
  // stand-in faces carry the cell of the faces they replace in their horizontal header (IPAGothic:
  // the whole em, like the Japanese gothic face; Liberation Sans: Arial's), so that is used; the
  // OS/2 "win" values only when the header has none.
  int ascentUnits = face->ascender;
  int descentUnits = -face->descender;
  if (ascentUnits + descentUnits <= 0) {
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2) {
      ascentUnits = os2->usWinAscent;
      descentUnits = os2->usWinDescent;
    }
  }
  int cellUnits = std::max(1, ascentUnits + descentUnits);
  // Example: a 24 px cell with 2048 units per em, ascent 1854 and descent 434 gives a 2288-unit
  // cell and an em of 24*2048/2288 = 21.48 px, passed in 26.6 fixed point at 72 dpi so points
  // equal pixels.
  double emPixels = static_cast<double>(cellHeight) * face->units_per_EM / cellUnits;
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64.0)), 72, 72) !=
      0) {
    return nullptr;
  }
  result->metrics_.ascent =
      static_cast<int>(std::lround(static_cast<double>(cellHeight) * ascentUnits / cellUnits));
  // The descent is the remainder (24 - 19 = 5 in the example), so the two always add up to
  // cellHeight despite rounding.
  result->metrics_.descent = cellHeight - result->metrics_.ascent;
  result->metrics_.height = cellHeight;
  // Synthesis happens only when it is asked for and the file's own style flags lack it.
  result->impl_->emboldenSynthetic = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  result->impl_->obliqueSynthetic = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  return result;
}

bool FontFace::HasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

const GlyphBitmap& FontFace::Raster256(char32_t codePoint) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = cache_.find(codePoint);
  if (found != cache_.end()) return found->second;
  // The entry exists before rasterising, so every failure below leaves a cached empty bitmap and
  // is not retried. Unordered-map entries keep their address when others are inserted, so returned
  // references stay valid.
  GlyphBitmap& glyph = cache_[codePoint];
  glyph.maxLevel = 255;
  FT_Face face = impl_->face;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) return glyph;
  // Outlines only: embedded bitmaps would bypass the coverage levels and the synthesis below.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  if (impl_->obliqueSynthetic) FT_GlyphSlot_Oblique(slot);
  if (impl_->emboldenSynthetic) FT_GlyphSlot_Embolden(slot);
  // Rounds the 26.6 advance to whole pixels: 1000 becomes (1000+32)>>6 = 16. It is set before
  // rendering, so a render failure keeps the advance.
  glyph.advanceX = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    return glyph;
  }
  glyph.blackBoxX = static_cast<int>(bitmap.width);
  glyph.blackBoxY = static_cast<int>(bitmap.rows);
  // Example: width 13 gives pitch 16; the padding bytes stay 0 from the assign below.
  glyph.pitch = (glyph.blackBoxX + 3) & ~3;
  glyph.originX = slot->bitmap_left;
  glyph.originY = slot->bitmap_top;
  glyph.levels.assign(static_cast<size_t>(glyph.pitch) * glyph.blackBoxY, 0);
  for (int row = 0; row < glyph.blackBoxY; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + glyph.blackBoxX, glyph.levels.begin() + row * glyph.pitch);
  }
  return glyph;
}

bool FontFace::RasterGray17(char32_t codePoint, GlyphBitmap* out) {
  const GlyphBitmap& smooth = Raster256(codePoint);
  *out = smooth;
  out->maxLevel = 16;
  // Rounds 0..255 onto 0..16: 255 gives 16, and 128 gives (2048+127)/255 = 8.
  for (auto& level : out->levels) level = static_cast<std::uint8_t>((level * 16 + 127) / 255);
  return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

}  // namespace advrun::font
