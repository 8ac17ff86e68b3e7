/*
 * A least-recently-used cache of rasterised text: DrawText forms a key from the rectangle, flags
 * and text bytes, Find moves a hit to the front of entries_, and a miss goes to Rasterise, which
 * lays out, clips, paints and uploads the text and pushes the new entry at the front after
 * EvictUntilFits has dropped entries from the back. index_ maps each key to its list iterator;
 * list iterators survive splicing and erasing other elements, so the map stays valid while entries
 * move. Create must come before drawing, and Release empties both containers together.
 */
#include "graphics/text_font.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/sprite.h"
#include "platform/core/text/encoding.h"
#include "platform/font/unicode.h"

namespace advrun {
namespace {

// Text quads never reach past the frame, so their textures need not either.
constexpr Rect kFrame{0, 0, render::kFrameWidth, render::kFrameHeight};

Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

std::string CacheKey(std::string_view text, const Rect& rect, unsigned format) {
  std::string key;
  // The five integers go in as raw bytes, a fixed-length prefix before the text, so the same text
  // in another rectangle or with other flags gets its own key.
  int numbers[5] = {rect.left, rect.top, rect.right, rect.bottom, static_cast<int>(format)};
  key.resize(sizeof(numbers));
  std::memcpy(key.data(), numbers, sizeof(numbers));
  key.append(text);
  return key;
}

}  // namespace

bool CTextFont::Create(GraphicsContext& context, int height, bool italic, bool bold,
                       std::string_view faceNameCp932) {
  Release();
  context_ = &context;
  faces_ = font::OpenFaceChain(Cp932ToUtf8(faceNameCp932), height, bold, italic);
  if (!faces_.primary) {
    LogAt(kLogError, "font not available: " + std::string(faceNameCp932), "CTextFont::Create", 0);
    return false;
  }
  return true;
}

void CTextFont::Release() {
  for (Entry& entry : entries_) {
    if (entry.texture) entry.texture->Release();
  }
  entries_.clear();
  index_.clear();
  cachedPixels_ = 0;
  faces_ = font::FaceChain();
}

CTextFont::Entry* CTextFont::Find(const std::string& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);  // now the most recent
  return &*found->second;
}

void CTextFont::DropOldest() {
  // Needs a non-empty list; only EvictUntilFits calls it, under that check.
  Entry& oldest = entries_.back();
  if (oldest.texture) oldest.texture->Release();
  cachedPixels_ -= static_cast<std::size_t>(oldest.width) * oldest.height;
  index_.erase(oldest.key);
  entries_.pop_back();
}

void CTextFont::EvictUntilFits(std::size_t newPixels) {
  while (!entries_.empty() &&
         (entries_.size() >= kMaxCachedTexts || cachedPixels_ + newPixels > kMaxCachedPixels)) {
    DropOldest();
  }
}

CTextFont::Entry* CTextFont::Rasterise(std::string key, std::string_view text, const Rect& rect,
                                       unsigned format) {
  ++rasterisations_;
  font::TextLayout layout = font::LayoutText(faces_, font::DecodeCp932(text), rect, format);
  Rect area = layout.ink;
  if (!(format & DT_NOCLIP)) area = Intersect(area, rect);
  area = Intersect(area, kFrame);

  Entry entry;
  entry.key = key;
  // The returned height comes from the layout extent, while the texture covers only the inked
  // area.
  entry.textHeight = layout.extent.Height();
  if (!area.IsEmpty()) {
    // The text is drawn white with its coverage as alpha; the draw colour multiplies it.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(area.Width()) * area.Height(), 0);
    font::ArgbSurface surface{pixels.data(), area.Width(), area.Height(), area.Width()};
    font::DrawLayout(layout, 0xFFFFFFFF, {}, surface, -area.left, -area.top);
    auto texture = std::make_unique<CTexture>();
    if (texture->Create(*context_, area.Width(), area.Height(), render::TextureFormat::kArgb8888) &&
        texture->Upload(pixels.data()) == 0) {
      entry.texture = std::move(texture);
      entry.left = area.left;
      entry.top = area.top;
      entry.width = area.Width();
      entry.height = area.Height();
    }
  }
  // An entry without pixels (nothing inked, or texture creation failed) is cached too, with size
  // 0, so drawing it again does not rasterise again.
  std::size_t pixelCount = static_cast<std::size_t>(entry.width) * entry.height;
  EvictUntilFits(pixelCount);
  cachedPixels_ += pixelCount;
  entries_.push_front(std::move(entry));
  index_[std::move(key)] = entries_.begin();
  return &entries_.front();
}

int CTextFont::DrawText(std::string_view text, const Rect& rect, unsigned format,
                        std::uint32_t argb) {
  if (!faces_.primary || !context_) return 0;
  // DT_CALCRECT calls are neither cached nor counted as rasterisations.
  if (format & DT_CALCRECT) return CalcRect(text, rect, format).Height();
  std::string key = CacheKey(text, rect, format);
  Entry* entry = Find(key);
  if (!entry) entry = Rasterise(std::move(key), text, rect, format);
  if (entry->texture) {
    CSprite sprite;
    sprite.Setup(0, 0, 0, 0, 0, 0, 1, 1, entry->texture.get());
    sprite.SetColor(argb);
    // The top byte of argb becomes the alpha: 0x80FFFFFF draws white at alpha 128.
    sprite.SetAlpha(static_cast<int>(argb >> 24));
    // Screen text lies over everything drawn before it, whatever depth those quads used.
    render::Renderer* renderer = context_->Renderer();
    if (renderer) renderer->SetDepthTest(false);
    sprite.Draw(*context_, static_cast<float>(entry->left), static_cast<float>(entry->top),
                static_cast<float>(entry->width), static_cast<float>(entry->height));
    if (renderer) renderer->SetDepthTest(true);
  }
  return entry->textHeight;
}

Rect CTextFont::CalcRect(std::string_view text, const Rect& rect, unsigned format) {
  if (!faces_.primary) return Rect{rect.left, rect.top, rect.left, rect.top};
  font::TextLayout layout = font::LayoutText(faces_, font::DecodeCp932(text), rect, format);
  return layout.extent;
}

}  // namespace advrun
