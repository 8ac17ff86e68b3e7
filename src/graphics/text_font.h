#pragma once
// Plain screen text (page counters, settings labels, messages of the system screens) drawn into a
// rectangle with the Windows text-format flags the screens pass. Each distinct text, rectangle
// and flag set is laid out and rasterised once into a texture of its own and kept in a bounded
// cache; a frame that draws it again costs one textured quad. The colour (alpha included) is
// applied when drawing, so fades and colour changes never rasterise again.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graphics/texture.h"
#include "platform/font/font_types.h"
#include "platform/font/text_layout.h"

namespace advrun {

class GraphicsContext;


// Text-format flags (values of the Windows DrawText family).
inline constexpr unsigned DT_TOP = font::kTextTop;
inline constexpr unsigned DT_LEFT = font::kTextLeft;
inline constexpr unsigned DT_CENTER = font::kTextCenter;
inline constexpr unsigned DT_RIGHT = font::kTextRight;
inline constexpr unsigned DT_VCENTER = font::kTextVCenter;
inline constexpr unsigned DT_BOTTOM = font::kTextBottom;
inline constexpr unsigned DT_WORDBREAK = font::kTextWordBreak;
inline constexpr unsigned DT_SINGLELINE = font::kTextSingleLine;
inline constexpr unsigned DT_EXPANDTABS = font::kTextExpandTabs;
inline constexpr unsigned DT_NOCLIP = font::kTextNoClip;
inline constexpr unsigned DT_CALCRECT = font::kTextCalcRect;

class CTextFont {
 public:
  // Bounds of the texture cache: entries, and pixels held by all of them together.
  static constexpr std::size_t kMaxCachedTexts = 128;
  static constexpr std::size_t kMaxCachedPixels = 8u << 20;  // 32 MB of ARGB

  // Like the game's textures, the cached ones are released by Release, not by the destructor
  // (the renderer may already be gone then).
  CTextFont() = default;
  CTextFont(const CTextFont&) = delete;
  CTextFont& operator=(const CTextFont&) = delete;

  // Opens the face (name in CP932, for example "ＭＳ Ｐゴシック" or "Arial") at a cell height in
  // pixels, weight 700 when bold. False when no font can be had.
  bool Create(GraphicsContext& context, int height, bool italic, bool bold,
              std::string_view faceNameCp932);
  // Draws CP932 text into `rect` in colour `argb`. Returns the height of the text (0 and nothing
  // drawn when the font does not exist). With DT_CALCRECT nothing is drawn and `rect` is not
  // changed; use CalcRect to learn the extent.
  int DrawText(std::string_view text, const Rect& rect, unsigned format, std::uint32_t argb);
  // The rectangle the text occupies when laid out in `rect` (left/top kept for left/top text).
  Rect CalcRect(std::string_view text, const Rect& rect, unsigned format);
  // Releases the font and every cached texture (before the renderer goes or is reset).
  void Release();

  bool IsCreated() const { return faces_.primary != nullptr; }
  // Cache figures for tests and benchmarks.
  std::size_t CachedTexts() const { return entries_.size(); }
  std::uint64_t Rasterisations() const { return rasterisations_; }

 private:
  struct Entry {
    std::string key;
    std::unique_ptr<CTexture> texture;  // null when the text inks no pixel
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int textHeight = 0;
  };
  using EntryList = std::list<Entry>;

  Entry* Find(const std::string& key);
  Entry* Rasterise(std::string key, std::string_view text, const Rect& rect, unsigned format);
  void EvictUntilFits(std::size_t newPixels);
  void DropOldest();

  GraphicsContext* context_ = nullptr;
  font::FaceChain faces_;
  EntryList entries_;  // most recently used first
  std::unordered_map<std::string, EntryList::iterator> index_;
  std::size_t cachedPixels_ = 0;
  std::uint64_t rasterisations_ = 0;
};

}  // namespace advrun
