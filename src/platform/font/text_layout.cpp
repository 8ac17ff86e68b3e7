/*
 * Lays text out as positioned glyphs and blends them into an ARGB buffer. LayoutText resolves each
 * code point to the primary face or its fallback, splits the text into paragraphs at line breaks,
 * wraps them greedily when word breaking is on, then places the lines by the alignment flags and
 * records each inked glyph's pen and baseline, the union of line boxes (extent) and of glyph boxes
 * (ink). DrawLayout fetches the cached glyphs again, so the faces must outlive the layout.
 */
#include "platform/font/text_layout.h"

#include <algorithm>

#include "platform/font/font_library.h"

namespace advrun::font {
namespace {

// With tab expansion a tab advances eight space widths; without it a tab takes no width.
constexpr int kTabSpaces = 8;

// Characters between which Japanese text may break anywhere (the Windows text calls break
// Shift-JIS text between any two double-byte characters).
bool IsBreakableAnywhere(char32_t c) {
  // CJK and Hangul blocks, compatibility ideographs and forms, full-width forms and everything
  // from U+20000; the ideographic space U+3000 falls here, not among the blanks.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Item {
  char32_t codePoint;
  FontFace* face;  // null for characters drawn as nothing
  int advance;
};

class Shaper {
 public:
  Shaper(const FaceChain& faces, unsigned format) : faces_(faces), format_(format) {
    spaceAdvance_ = faces_.primary->Raster256(U' ').advanceX;
  }

  Item Resolve(char32_t c) const {
    if (c == U'\t') {
      bool expand = (format_ & kTextExpandTabs) != 0;
      return Item{c, nullptr, expand ? spaceAdvance_ * kTabSpaces : 0};
    }
    // Other control characters take no width and draw nothing.
    if (c < 0x20) return Item{c, nullptr, 0};
    FontFace* face = faces_.primary.get();
    // The fallback is taken only when it has the glyph; otherwise the primary's missing glyph
    // stays, with advance 0.
    if (!face->HasGlyph(c) && faces_.fallback && faces_.fallback->HasGlyph(c)) {
      face = faces_.fallback.get();
    }
    return Item{c, face, face->Raster256(c).advanceX};
  }

 private:
  const FaceChain& faces_;
  unsigned format_;
  int spaceAdvance_ = 0;
};

struct Line {
  std::vector<Item> items;
  int width = 0;
};

int Width(const std::vector<Item>& items, size_t begin, size_t end) {
  int width = 0;
  for (size_t i = begin; i < end; ++i) width += items[i].advance;
  return width;
}

// Greedy wrap of one paragraph: breaks after blanks and around characters that may break
// anywhere; blanks at a break are dropped; a word wider than the rectangle is cut where it
// overflows, so that nothing runs past the edge unseen.
void WrapParagraph(const std::vector<Item>& items, int maxWidth, std::vector<Line>& lines) {
  Line line;
  size_t i = 0;
  auto flush = [&] {
    lines.push_back(std::move(line));
    line = Line();
  };
  while (i < items.size()) {
    // A run of blanks is kept only if something follows it on the same line.
    size_t blanksEnd = i;
    while (blanksEnd < items.size() && IsSpace(items[blanksEnd].codePoint)) ++blanksEnd;
    // Trailing blanks are dropped when the line is empty, otherwise appended without a width
    // check.
    if (blanksEnd == items.size()) {
      if (line.items.empty()) break;
      for (size_t k = i; k < blanksEnd; ++k) line.items.push_back(items[k]);
      line.width += Width(items, i, blanksEnd);
      break;
    }
    int blanksWidth = Width(items, i, blanksEnd);
    // The next unbreakable unit: one character that may break anywhere, or a word.
    size_t unitEnd = blanksEnd + 1;
    // A unit is one break-anywhere character or a run of other non-blank characters: in "abc漢" the
    // unit is "abc" and "漢" follows alone.
    if (!IsBreakableAnywhere(items[blanksEnd].codePoint)) {
      while (unitEnd < items.size() && !IsSpace(items[unitEnd].codePoint) &&
             !IsBreakableAnywhere(items[unitEnd].codePoint)) {
        ++unitEnd;
      }
    }
    int unitWidth = Width(items, blanksEnd, unitEnd);
    // The first unit on a line is never flushed, so each pass places something. Example: width
    // 100, line at 40, a 10 px blank and a 40 px word make 90 and fit; one more blank and word
    // would make 140, so the line breaks and that blank is dropped.
    if (!line.items.empty() && line.width + blanksWidth + unitWidth > maxWidth) {
      flush();
      i = blanksEnd;  // blanks at the break are dropped
      continue;
    }
    for (size_t k = i; k < blanksEnd; ++k) line.items.push_back(items[k]);
    line.width += blanksWidth;
    // A single character that overflows is placed whole, since it cannot be cut.
    if (line.width + unitWidth <= maxWidth || unitEnd - blanksEnd == 1) {
      for (size_t k = blanksEnd; k < unitEnd; ++k) line.items.push_back(items[k]);
      line.width += unitWidth;
      i = unitEnd;
      continue;
    }
    // A word wider than the whole line: cut it character by character.
    size_t k = blanksEnd;
    while (k < unitEnd) {
      // After a flush k is not advanced, so the character is retried on the empty line, where it
      // always fits: 20 px characters in a 50 px line go 20, 40, then break.
      if (!line.items.empty() && line.width + items[k].advance > maxWidth) {
        flush();
        continue;
      }
      line.items.push_back(items[k]);
      line.width += items[k].advance;
      ++k;
    }
    i = unitEnd;
  }
  lines.push_back(std::move(line));  // an empty paragraph still takes one line
}

void Include(Rect& into, const Rect& rect) {
  if (rect.IsEmpty()) return;
  if (into.IsEmpty()) {
    into = rect;
    return;
  }
  into.left = std::min(into.left, rect.left);
  into.top = std::min(into.top, rect.top);
  into.right = std::max(into.right, rect.right);
  into.bottom = std::max(into.bottom, rect.bottom);
}

// Source-over with a non-premultiplied colour; outAlpha255 is the result alpha times 255. A 128
// source over an opaque pixel gives 128*255 + 255*127 = 65025, alpha 255; over a transparent pixel
// the source colour comes out unchanged. Shifts 0, 8 and 16 are blue, green and red.
std::uint32_t BlendOver(std::uint32_t dst, std::uint32_t rgb, int srcAlpha) {
  int dstAlpha = static_cast<int>(dst >> 24);
  int inverse = 255 - srcAlpha;
  int outAlpha255 = srcAlpha * 255 + dstAlpha * inverse;  // alpha x 255
  if (outAlpha255 == 0) return 0;
  std::uint32_t out = static_cast<std::uint32_t>((outAlpha255 + 127) / 255) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    int s = static_cast<int>((rgb >> shift) & 0xFF);
    int d = static_cast<int>((dst >> shift) & 0xFF);
    int value = (s * srcAlpha * 255 + d * dstAlpha * inverse + outAlpha255 / 2) / outAlpha255;
    out |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
  }
  return out;
}

}  // namespace

FaceChain OpenFaceChain(std::string_view familyUtf8, int height, bool bold, bool italic) {
  FaceRequest request{std::string(familyUtf8), height, bold, italic};
  FaceChain chain;
  chain.primary = FontLibrary::Instance().Open(request);
  chain.fallback = FontLibrary::Instance().OpenFallback(request);
  // A missing primary is replaced by the fallback; when both are the same cached face the fallback
  // is cleared, so no glyph is tested twice.
  if (!chain.primary) chain.primary = chain.fallback;
  if (chain.fallback == chain.primary) chain.fallback = nullptr;
  return chain;
}

TextLayout LayoutText(const FaceChain& faces, std::u32string_view text, const Rect& rect,
                      unsigned format) {
  TextLayout layout;
  if (!faces.primary) return layout;
  Shaper shaper(faces, format);
  bool singleLine = (format & kTextSingleLine) != 0;
  bool wrap = (format & kTextWordBreak) != 0 && !singleLine;

  std::vector<Line> lines;
  std::vector<Item> paragraph;
  auto endParagraph = [&] {
    if (wrap) {
      WrapParagraph(paragraph, rect.Width(), lines);
    } else {
      Line line;
      line.items = paragraph;
      line.width = Width(paragraph, 0, paragraph.size());
      lines.push_back(std::move(line));
    }
    paragraph.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      // In single-line mode line breaks are dropped, not replaced by blanks.
      if (singleLine) continue;
      // CR LF counts as one break; each break closes a paragraph, so "a\n" gives two lines.
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      endParagraph();
      continue;
    }
    paragraph.push_back(shaper.Resolve(c));
  }
  endParagraph();

  const FaceMetrics& metrics = faces.primary->Metrics();
  int lineHeight = metrics.height;
  int totalHeight = lineHeight * static_cast<int>(lines.size());
  int top = rect.top;
  if (format & kTextVCenter) {
    // Example: a 100 px rectangle with two 24 px lines starts at rect.top + 26; taller text starts
    // above the rectangle. VCenter wins over Bottom.
    top = rect.top + (rect.Height() - totalHeight) / 2;
  } else if (format & kTextBottom) {
    top = rect.bottom - totalHeight;
  }
  layout.lineCount = static_cast<int>(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    int x = rect.left;
    if (format & kTextCenter) {
      x = rect.left + (rect.Width() - line.width) / 2;
    } else if (format & kTextRight) {
      x = rect.right - line.width;
    }
    int lineTop = top + lineHeight * static_cast<int>(n);
    // Fallback glyphs use the primary face's ascent and line height, so mixed lines share one
    // baseline.
    int baseline = lineTop + metrics.ascent;
    // At least 1 px wide, so an empty line still counts in the extent: "\n" measures two lines
    // high.
    Include(layout.extent, Rect{x, lineTop, x + std::max(line.width, 1), lineTop + lineHeight});
    int pen = x;
    for (const Item& item : line.items) {
      if (item.face) {
        const GlyphBitmap& glyph = item.face->Raster256(item.codePoint);
        // Glyphs without ink, such as spaces, only move the pen.
        if (!glyph.Empty()) {
          layout.glyphs.push_back(PlacedGlyph{item.codePoint, item.face, pen, baseline});
          int left = pen + glyph.originX;
          int glyphTop = baseline - glyph.originY;
          Include(layout.ink,
                  Rect{left, glyphTop, left + glyph.blackBoxX, glyphTop + glyph.blackBoxY});
        }
      }
      pen += item.advance;
    }
  }
  return layout;
}

void DrawLayout(const TextLayout& layout, std::uint32_t argb, const Rect& clip,
                ArgbSurface& target, int offsetX, int offsetY) {
  if (!target.pixels) return;
  int colorAlpha = static_cast<int>(argb >> 24);
  std::uint32_t rgb = argb & 0xFFFFFF;
  if (colorAlpha == 0) return;
  // The drawable area in surface coordinates.
  int minX = 0, minY = 0, maxX = target.width, maxY = target.height;
  // An empty clip means the whole surface; otherwise the clip is shifted by the same offset as the
  // glyphs.
  if (!clip.IsEmpty()) {
    minX = std::max(minX, clip.left + offsetX);
    minY = std::max(minY, clip.top + offsetY);
    maxX = std::min(maxX, clip.right + offsetX);
    maxY = std::min(maxY, clip.bottom + offsetY);
  }
  for (const PlacedGlyph& placed : layout.glyphs) {
    const GlyphBitmap& glyph = placed.face->Raster256(placed.codePoint);
    int left = placed.penX + glyph.originX + offsetX;
    int top = placed.baselineY - glyph.originY + offsetY;
    // The start values skip rows and columns above or left of the drawable area and the loop
    // conditions stop at its far edges, so writes stay within surface and clip.
    for (int row = std::max(0, minY - top); row < glyph.blackBoxY && top + row < maxY; ++row) {
      std::uint32_t* dest = target.pixels + static_cast<ptrdiff_t>(top + row) * target.stride;
      for (int col = std::max(0, minX - left); col < glyph.blackBoxX && left + col < maxX; ++col) {
        int coverage = glyph.Level(col, row);
        if (coverage == 0) continue;
        // Scales coverage by the colour's alpha with rounding: coverage 255 at alpha 128 gives
        // 128.
        int alpha = (coverage * colorAlpha + 127) / 255;
        if (alpha == 0) continue;
        dest[left + col] = BlendOver(dest[left + col], rgb, alpha);
      }
    }
  }
}

int DrawTextToSurface(const FaceChain& faces, std::u32string_view text, const Rect& rect,
                      unsigned format, std::uint32_t argb, ArgbSurface& target) {
  TextLayout layout = LayoutText(faces, text, rect, format);
  Rect clip = (format & kTextNoClip) ? Rect{} : rect;
  // A clipped empty rectangle draws nothing, yet the layout's extent height is still returned.
  if (!(format & kTextNoClip) && rect.IsEmpty()) return layout.extent.Height();
  DrawLayout(layout, argb, clip, target);
  return layout.extent.Height();
}

}  // namespace advrun::font
