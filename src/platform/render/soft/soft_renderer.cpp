// The exact CPU backend. Rasterisation follows the rules GPUs use, so that the OpenGL backend
// gives the same pixels: vertex positions snapped to 1/256 pixel, pixel centres sampled, the
// top-left fill rule for pixels exactly on an edge, attributes interpolated linearly in screen
// space, nearest-texel sampling with wrapping. Axis-aligned quads of one colour (almost every quad
// of a story frame) take an integer fast path that covers exactly the same pixels.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/render/renderer.h"
#include "platform/render/texel_convert.h"

namespace advrun::render {
namespace {

constexpr int kSubpixelBits = 8;
constexpr int kSubpixel = 1 << kSubpixelBits;
constexpr int kMaxTextureSide = 4096;
// Texel lookups add this to u x width (and v x height) before flooring. A sample that falls
// exactly on a texel boundary (magnifying by 1.5, minifying by 2, ...) would otherwise go either
// way with the last bit of the interpolation; the bias makes both backends pick the same texel.
constexpr float kTexelBias = 1.0f / 512.0f;

struct SoftTexture {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::kArgb8888;
  std::vector<std::uint32_t> texels;
};

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) { return ((x + 128) * 257) >> 16; }

inline std::uint32_t Modulate(std::uint32_t texel, std::uint32_t diffuse) {
  if (diffuse == 0xFFFFFFFFu) return texel;
  if ((diffuse & 0xFFFFFF) == 0xFFFFFF) {  // a fade: only alpha changes
    return (texel & 0xFFFFFF) | Div255((texel >> 24) * (diffuse >> 24)) << 24;
  }
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    out |= Div255(((texel >> shift) & 255) * ((diffuse >> shift) & 255)) << shift;
  }
  return out;
}

// Snaps a frame coordinate to the subpixel grid in the convention where pixel i spans [i, i+1).
inline std::int64_t Snap(float coordinate) {
  return std::llround((static_cast<double>(coordinate) + 0.5) * kSubpixel);
}

// First pixel whose centre lies at or after `fixed` (inclusive edge) or strictly after it.
inline std::int64_t FirstCentreAtOrAfter(std::int64_t fixed) {
  // centre of pixel i is i * 256 + 128; smallest i with centre >= fixed.
  std::int64_t n = fixed - kSubpixel / 2;
  return n >= 0 ? (n + kSubpixel - 1) / kSubpixel : -((-n) / kSubpixel);
}

class SoftRenderer final : public Renderer {
 public:
  SoftRenderer()
      : color_(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xFF000000u),
        depth_(static_cast<size_t>(kFrameWidth) * kFrameHeight, 1.0f) {}

  TextureHandle CreateTexture(int width, int height, TextureFormat format) override {
    lastError_ = TextureError::kInvalidCall;
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
        BytesPerPixel(format) == 0) {
      return kNoTexture;
    }
    SoftTexture texture;
    texture.width = width;
    texture.height = height;
    texture.format = format;
    try {
      texture.texels.assign(static_cast<size_t>(width) * height, 0);
    } catch (const std::bad_alloc&) {
      lastError_ = TextureError::kOutOfMemory;
      return kNoTexture;
    }
    if (format == TextureFormat::kXrgb8888 || format == TextureFormat::kRgb565) {
      std::fill(texture.texels.begin(), texture.texels.end(), 0xFF000000u);
    }
    TextureHandle handle = nextHandle_++;
    textures_.emplace(handle, std::move(texture));
    lastError_ = TextureError::kNone;
    return handle;
  }

  void DestroyTexture(TextureHandle texture) override {
    if (texture == currentHandle_) SetTexture(kNoTexture);
    textures_.erase(texture);
  }

  TextureError LastTextureError() const override { return lastError_; }

  bool UploadTexture(TextureHandle texture, const void* pixels, int pitchBytes) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !pixels) return false;
    return UploadTextureRect(texture, 0, 0, it->second.width, it->second.height, pixels,
                             pitchBytes);
  }

  bool UploadTextureRect(TextureHandle texture, int x, int y, int w, int h, const void* pixels,
                         int pitchBytes) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !pixels) return false;
    SoftTexture& t = it->second;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > t.width - w || y > t.height - h ||
        pitchBytes < w * BytesPerPixel(t.format)) {
      return false;
    }
    ConvertToArgb8888(t.format, pixels, w, h, pitchBytes,
                      t.texels.data() + static_cast<size_t>(y) * t.width + x, t.width);
    return true;
  }

  void SetTexture(TextureHandle texture) override {
    auto it = textures_.find(texture);
    current_ = it == textures_.end() ? nullptr : &it->second;
    currentHandle_ = current_ ? texture : kNoTexture;
  }

  void SetBlendMode(int mode) override {
    if (mode >= 0 && mode <= 2) blend_ = mode;
  }

  void SetDepthTest(bool enabled) override { depthTest_ = enabled; }

  void DrawQuad(const Quad& q) override {
    ++stats_.quads;
    ++stats_.drawCalls;
    if (!DrawAxisAligned(q)) {
      DrawTriangle(q[0], q[1], q[2]);
      DrawTriangle(q[1], q[2], q[3]);
    }
  }

  void BeginFrame() override { stats_ = {}; }

  void Clear(std::uint32_t argb, float depth) override {
    std::fill(color_.begin(), color_.end(), argb | 0xFF000000u);
    std::fill(depth_.begin(), depth_.end(), depth);
  }

  void EndFrame() override {}
  void Present() override {}

  bool ReadFrame(std::vector<std::uint32_t>& argb) override {
    argb = color_;
    return true;
  }

  FrameStats Stats() const override { return stats_; }

 private:
  // Blends one source pixel (already texture x diffuse) into the frame. Each product is rounded
  // on its own, as 8-bit GPU blenders do; red and blue go through together in 16-bit lanes.
  inline void Blend(std::uint32_t& dst, std::uint32_t src) const {
    const std::uint32_t a = src >> 24;
    if (blend_ == 0) {
      if (a == 255) {
        dst = src;
        return;
      }
      if (a == 0) return;
      const std::uint32_t inv = 255 - a;
      // Sums never pass 255: each rounded product is monotonic and a + inv = 255.
      const std::uint32_t rb = MulLanes(src & 0xFF00FF, a) + MulLanes(dst & 0xFF00FF, inv);
      const std::uint32_t g = MulLanes((src >> 8) & 0xFF, a) + MulLanes((dst >> 8) & 0xFF, inv);
      dst = 0xFF000000u | rb | g << 8;
    } else if (blend_ == 1) {
      if (a == 0) return;
      const std::uint32_t inv = 255 - a;
      dst = 0xFF000000u | MulLanes(dst & 0xFF00FF, inv) | MulLanes((dst >> 8) & 0xFF, inv) << 8;
    } else {
      if (a == 0) return;
      std::uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t c = Div255(((src >> shift) & 255) * a) + ((dst >> shift) & 255);
        out |= std::min<std::uint32_t>(c, 255) << shift;
      }
      dst = out;
    }
  }

  // round(c * k / 255) for the two 8-bit values held in the low bytes of 16-bit lanes.
  static inline std::uint32_t MulLanes(std::uint32_t lanes, std::uint32_t k) {
    const std::uint32_t x = lanes * k + 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  }

  inline bool DepthPasses(size_t index, float z) {
    if (!depthTest_) return true;
    if (!(z <= depth_[index])) return false;
    depth_[index] = z;
    return true;
  }

  inline std::uint32_t Sample(float u, float v) const {
    const SoftTexture& t = *current_;
    int tx = static_cast<int>(std::floor(u * static_cast<float>(t.width) + kTexelBias)) % t.width;
    int ty = static_cast<int>(std::floor(v * static_cast<float>(t.height) + kTexelBias)) % t.height;
    if (tx < 0) tx += t.width;
    if (ty < 0) ty += t.height;
    return t.texels[static_cast<size_t>(ty) * t.width + tx];
  }

  // The common case: a screen-aligned rectangle with one diffuse colour and one depth, the texture
  // rectangle aligned with it. Returns false when the quad is not of that shape.
  bool DrawAxisAligned(const Quad& q) {
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[2].x || q[1].x != q[3].x) return false;
    if (q[0].u != q[2].u || q[1].u != q[3].u || q[0].v != q[1].v || q[2].v != q[3].v) return false;
    if (q[0].diffuse != q[1].diffuse || q[0].diffuse != q[2].diffuse ||
        q[0].diffuse != q[3].diffuse) {
      return false;
    }
    if (q[0].z != q[1].z || q[0].z != q[2].z || q[0].z != q[3].z) return false;
    std::int64_t x0 = Snap(q[0].x), x1 = Snap(q[1].x), y0 = Snap(q[0].y), y1 = Snap(q[2].y);
    float u0 = q[0].u, u1 = q[1].u, v0 = q[0].v, v1 = q[2].v;
    if (x0 == x1 || y0 == y1) return true;  // nothing covered
    if (x1 < x0) {
      std::swap(x0, x1);
      std::swap(u0, u1);
    }
    if (y1 < y0) {
      std::swap(y0, y1);
      std::swap(v0, v1);
    }
    // Top and left edges include centres lying on them, bottom and right edges do not.
    const int px0 = static_cast<int>(std::max<std::int64_t>(FirstCentreAtOrAfter(x0), 0));
    const int px1 = static_cast<int>(std::min<std::int64_t>(FirstCentreAtOrAfter(x1), kFrameWidth));
    const int py0 = static_cast<int>(std::max<std::int64_t>(FirstCentreAtOrAfter(y0), 0));
    const int py1 =
        static_cast<int>(std::min<std::int64_t>(FirstCentreAtOrAfter(y1), kFrameHeight));
    if (px0 >= px1 || py0 >= py1) return true;

    const std::uint32_t diffuse = q[0].diffuse;
    const float z = q[0].z;
    if (!current_) {
      for (int y = py0; y < py1; ++y) {
        size_t index = static_cast<size_t>(y) * kFrameWidth + px0;
        for (int x = px0; x < px1; ++x, ++index) {
          if (DepthPasses(index, z)) Blend(color_[index], diffuse);
        }
      }
      return true;
    }
    // Texel column of every covered pixel, computed once per quad.
    // Interpolation uses the unsnapped positions, as the triangle path does.
    double fx0 = q[0].x + 0.5, fx1 = q[1].x + 0.5, fy0 = q[0].y + 0.5, fy1 = q[2].y + 0.5;
    if (fx1 < fx0) std::swap(fx0, fx1);
    if (fy1 < fy0) std::swap(fy0, fy1);
    columns_.resize(static_cast<size_t>(px1 - px0));
    const SoftTexture& t = *current_;
    for (int x = px0; x < px1; ++x) {
      const float s = static_cast<float>((x + 0.5 - fx0) / (fx1 - fx0));
      const float u = u0 + (u1 - u0) * s;
      int tx = static_cast<int>(std::floor(u * static_cast<float>(t.width) + kTexelBias)) % t.width;
      columns_[static_cast<size_t>(x - px0)] = tx < 0 ? tx + t.width : tx;
    }
    for (int y = py0; y < py1; ++y) {
      const float s = static_cast<float>((y + 0.5 - fy0) / (fy1 - fy0));
      const float v = v0 + (v1 - v0) * s;
      int ty =
          static_cast<int>(std::floor(v * static_cast<float>(t.height) + kTexelBias)) % t.height;
      if (ty < 0) ty += t.height;
      const std::uint32_t* row = t.texels.data() + static_cast<size_t>(ty) * t.width;
      size_t index = static_cast<size_t>(y) * kFrameWidth + px0;
      const int* column = columns_.data();
      for (int x = px0; x < px1; ++x, ++index, ++column) {
        if (DepthPasses(index, z)) Blend(color_[index], Modulate(row[*column], diffuse));
      }
    }
    return true;
  }

  struct Point {
    std::int64_t x, y;
  };

  void DrawTriangle(const Vertex& va, const Vertex& vb, const Vertex& vc) {
    Point a{Snap(va.x), Snap(va.y)}, b{Snap(vb.x), Snap(vb.y)}, c{Snap(vc.x), Snap(vc.y)};
    const Vertex* v[3] = {&va, &vb, &vc};
    std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return;
    if (area < 0) {
      std::swap(b, c);
      std::swap(v[1], v[2]);
      area = -area;
    }
    const Point p[3] = {a, b, c};
    const std::int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const std::int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int px0 = static_cast<int>(std::max<std::int64_t>(FirstCentreAtOrAfter(minX), 0));
    const int px1 =
        static_cast<int>(std::min<std::int64_t>(FirstCentreAtOrAfter(maxX + 1), kFrameWidth));
    const int py0 = static_cast<int>(std::max<std::int64_t>(FirstCentreAtOrAfter(minY), 0));
    const int py1 =
        static_cast<int>(std::min<std::int64_t>(FirstCentreAtOrAfter(maxY + 1), kFrameHeight));
    if (px0 >= px1 || py0 >= py1) return;

    // Edge k runs from p[k] to p[k+1]; the pixel is inside when every edge function is positive,
    // or zero on a top or left edge.
    std::int64_t ex[3], ey[3], bias[3];
    for (int k = 0; k < 3; ++k) {
      const Point& s = p[k];
      const Point& e = p[(k + 1) % 3];
      ex[k] = e.x - s.x;
      ey[k] = e.y - s.y;
      const bool topLeft = (ey[k] == 0 && ex[k] > 0) || ey[k] < 0;
      bias[k] = topLeft ? 0 : -1;
    }
    // Attributes are interpolated from the unsnapped positions (as GPUs set up their attribute
    // planes), in barycentric weights at the pixel centre.
    constexpr int kAttributes = 7;  // a r g b u v z
    double attr[3][kAttributes];
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t d = v[k]->diffuse;
      attr[k][0] = static_cast<double>(d >> 24);
      attr[k][1] = static_cast<double>((d >> 16) & 255);
      attr[k][2] = static_cast<double>((d >> 8) & 255);
      attr[k][3] = static_cast<double>(d & 255);
      attr[k][4] = v[k]->u;
      attr[k][5] = v[k]->v;
      attr[k][6] = v[k]->z;
      px[k] = static_cast<double>(v[k]->x) + 0.5;
      py[k] = static_cast<double>(v[k]->y) + 0.5;
    }
    const double planeArea = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (planeArea == 0) return;

    for (int y = py0; y < py1; ++y) {
      const std::int64_t cy = static_cast<std::int64_t>(y) * kSubpixel + kSubpixel / 2;
      for (int x = px0; x < px1; ++x) {
        const std::int64_t cx = static_cast<std::int64_t>(x) * kSubpixel + kSubpixel / 2;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          if (ex[k] * (cy - p[k].y) - ey[k] * (cx - p[k].x) + bias[k] < 0) {
            inside = false;
            break;
          }
        }
        if (!inside) continue;
        const double sx = x + 0.5, sy = y + 0.5;
        const double l1 =
            ((sx - px[0]) * (py[2] - py[0]) - (sy - py[0]) * (px[2] - px[0])) / planeArea;
        const double l2 =
            ((px[1] - px[0]) * (sy - py[0]) - (py[1] - py[0]) * (sx - px[0])) / planeArea;
        const double l0 = 1.0 - l1 - l2;
        float value[kAttributes];
        for (int i = 0; i < kAttributes; ++i) {
          value[i] = static_cast<float>(attr[0][i] * l0 + attr[1][i] * l1 + attr[2][i] * l2);
        }
        const size_t index = static_cast<size_t>(y) * kFrameWidth + x;
        if (!DepthPasses(index, value[6])) continue;
        // Texel x interpolated diffuse, rounded once, as a GPU writes its float result.
        const std::uint32_t texel = current_ ? Sample(value[4], value[5]) : 0xFFFFFFFFu;
        std::uint32_t src = 0;
        for (int i = 0; i < 4; ++i) {
          const int shift = 24 - 8 * i;
          const float t = static_cast<float>((texel >> shift) & 255) / 255.0f;
          const float c = std::clamp(t * value[i] + 0.5f, 0.0f, 255.0f);
          src |= static_cast<std::uint32_t>(c) << shift;
        }
        Blend(color_[index], src);
      }
    }
  }

  std::vector<std::uint32_t> color_;
  std::vector<float> depth_;
  std::vector<int> columns_;
  std::unordered_map<TextureHandle, SoftTexture> textures_;
  TextureHandle nextHandle_ = 1;
  const SoftTexture* current_ = nullptr;
  TextureHandle currentHandle_ = kNoTexture;
  TextureError lastError_ = TextureError::kNone;
  int blend_ = 0;
  bool depthTest_ = true;
  FrameStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> CreateSoftRenderer() { return std::make_unique<SoftRenderer>(); }

}  // namespace advrun::render
