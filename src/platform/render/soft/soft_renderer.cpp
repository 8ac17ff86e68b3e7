// The exact CPU backend. Rasterisation follows the rules GPUs use, so that the OpenGL backend
// gives the same pixels: vertex positions snapped to 1/256 pixel, pixel centres sampled, the
// top-left fill rule for pixels exactly on an edge, attributes interpolated linearly in screen
// space, nearest-texel sampling with wrapping. Axis-aligned quads of one colour (almost every quad
// of a story frame) take an integer fast path that covers exactly the same pixels; those that show
// their texels one to one (tiles, text window pieces, glyph cells) go by whole rows: skipped when
// their texels are all transparent, copied or blended with one alpha when they are all opaque.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/render/renderer.h"
#include "platform/render/soft/soft_texture.h"
#include "platform/render/soft/span_blend.h"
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

using blend::Modulate;

// Frame pixels [x0, x1) x [y0, y1).
struct PixelRect {
  int x0, y0, x1, y1;
};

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
    const bool opaque = format == TextureFormat::kXrgb8888 || format == TextureFormat::kRgb565;
    try {
      texture.Reset(width, height, format, opaque ? 0xFF000000u : 0u);
    } catch (const std::bad_alloc&) {
      lastError_ = TextureError::kOutOfMemory;
      return kNoTexture;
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
    t.Reclassify(x, y, w, h);
    return true;
  }

  bool WriteTextureRect(TextureHandle texture, int x, int y, int w, int h,
                        TexelWriter writer) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    SoftTexture& t = it->second;
    if (BytesPerPixel(t.format) != 4 || x < 0 || y < 0 || w <= 0 || h <= 0 || x > t.width - w ||
        y > t.height - h) {
      return false;
    }
    const bool written = writer(t.texels.data() + static_cast<size_t>(y) * t.width + x,
                                t.width * static_cast<int>(sizeof(std::uint32_t)));
    t.Reclassify(x, y, w, h);  // even after a failure: the blocks must match what is there
    return written;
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
    depthFloor_ = depth;
  }

  void EndFrame() override {}
  void Present() override {}

  bool ReadFrame(std::vector<std::uint32_t>& argb) override {
    argb = color_;
    return true;
  }

  FrameStats Stats() const override { return stats_; }

 private:
  inline void Blend(std::uint32_t& dst, std::uint32_t src) const { blend::Pixel(blend_, dst, src); }

  inline bool DepthPasses(size_t index, float z) {
    if (!depthTest_) return true;
    if (!(z <= depth_[index])) return false;
    depth_[index] = z;
    depthFloor_ = std::min(depthFloor_, z);
    return true;
  }

  // True when every pixel of a quad at depth z passes the test; the covered pixels' depth is then
  // written here at once (the test passes everywhere, so each of them takes z).
  bool PassesEverywhere(const PixelRect& r, float z) {
    if (!depthTest_) return true;
    if (!(z <= depthFloor_)) return false;
    // Rows are copied from a prepared row of z: a plain copy is the fastest store there is.
    if (depthRowValue_ != z) {
      std::fill(depthRow_.begin(), depthRow_.end(), z);
      depthRowValue_ = z;
    }
    for (int y = r.y0; y < r.y1; ++y) {
      float* row = depth_.data() + static_cast<size_t>(y) * kFrameWidth;
      std::memcpy(row + r.x0, depthRow_.data(), static_cast<size_t>(r.x1 - r.x0) * sizeof(float));
    }
    depthFloor_ = z;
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
    const PixelRect covered{px0, py0, px1, py1};
    const bool everywhere = PassesEverywhere(covered, z);
    if (!current_) {
      if (everywhere) {
        FillRect(covered, diffuse);
        return true;
      }
      for (int y = py0; y < py1; ++y) {
        size_t index = static_cast<size_t>(y) * kFrameWidth + px0;
        for (int x = px0; x < px1; ++x, ++index) {
          if (DepthPasses(index, z)) Blend(color_[index], diffuse);
        }
      }
      return true;
    }
    int texelX = 0, texelY = 0;
    if (everywhere && TexelsOneToOne(q, texelX, texelY)) {
      // (texelX, texelY) is the texel under the quad's top-left pixel, which may be off screen.
      const int x = static_cast<int>(q[0].x + 0.5f), y = static_cast<int>(q[0].y + 0.5f);
      CopyTexels(covered, texelX + px0 - x, texelY + py0 - y, diffuse);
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
        if (everywhere || DepthPasses(index, z)) {
          Blend(color_[index], Modulate(row[*column], diffuse));
        }
      }
    }
    return true;
  }

  // An untextured rectangle of one colour, every pixel passing the depth test.
  void FillRect(const PixelRect& r, std::uint32_t colour) {
    const std::uint32_t a = colour >> 24;
    if (a == 0) return;
    for (int y = r.y0; y < r.y1; ++y) {
      std::uint32_t* row = color_.data() + static_cast<size_t>(y) * kFrameWidth + r.x0;
      const int n = r.x1 - r.x0;
      if (blend_ == 0) {
        blend::MixColourRun(row, n, colour, a);
      } else if (blend_ == 1) {
        blend::DarkenRun(row, n, a);
      } else {
        for (int i = 0; i < n; ++i) Blend(row[i], colour);
      }
    }
  }

  // Whether the quad shows the current texture's texels one to one: its corners on pixel
  // boundaries, its texture rectangle on texel boundaries, as many texels as pixels each way and
  // no wrapping. Then the texel of every pixel is what the general path samples there (its
  // interpolation error is far below the half texel that would change it), and (texelX, texelY)
  // is the texel under the top-left pixel.
  bool TexelsOneToOne(const Quad& q, int& texelX, int& texelY) const {
    const SoftTexture& t = *current_;
    const double left = static_cast<double>(q[0].x) + 0.5, top = static_cast<double>(q[0].y) + 0.5;
    const double w = static_cast<double>(q[1].x) - q[0].x, h = static_cast<double>(q[2].y) - q[0].y;
    const double u0 = static_cast<double>(q[0].u) * t.width;
    const double v0 = static_cast<double>(q[0].v) * t.height;
    const double du = (static_cast<double>(q[1].u) - q[0].u) * t.width;
    const double dv = (static_cast<double>(q[2].v) - q[0].v) * t.height;
    const auto whole = [](double value) { return value == std::floor(value); };
    if (!whole(left) || !whole(top) || !whole(w) || !whole(h) || !whole(u0) || !whole(v0)) {
      return false;
    }
    if (w <= 0 || h <= 0 || du != w || dv != h) return false;
    if (u0 < 0 || v0 < 0 || u0 + w > t.width || v0 + h > t.height) return false;
    texelX = static_cast<int>(u0);
    texelY = static_cast<int>(v0);
    return true;
  }

  // Texels one to one into the covered pixels (every pixel passing the depth test); (tx, ty) is
  // the texel of the rectangle's top-left pixel.
  void CopyTexels(const PixelRect& r, int tx, int ty, std::uint32_t diffuse) {
    const SoftTexture& t = *current_;
    const int n = r.x1 - r.x0;
    const std::uint32_t alpha = diffuse >> 24;
    const TexelCoverage coverage = t.Coverage(tx, ty, tx + n, ty + r.y1 - r.y0);
    // No source alpha anywhere: no blend mode changes a pixel.
    if (coverage == TexelCoverage::kTransparent || alpha == 0) return;
    const bool plainColour = (diffuse & 0xFFFFFF) == 0xFFFFFF;
    for (int y = r.y0; y < r.y1; ++y) {
      const std::uint32_t* src = t.Row(ty + y - r.y0) + tx;
      std::uint32_t* dst = color_.data() + static_cast<size_t>(y) * kFrameWidth + r.x0;
      if (coverage == TexelCoverage::kOpaque && plainColour && blend_ != 2) {
        // Every source alpha is the diffuse alpha.
        if (blend_ == 1) {
          blend::DarkenRun(dst, n, alpha);
        } else if (alpha == 255) {
          blend::CopyRun(dst, src, n);
        } else {
          blend::MixRun(dst, src, n, alpha);
        }
        continue;
      }
      blend::ModulatedRun(blend_, dst, src, n, diffuse);
    }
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
  // No depth value in the buffer is below this, so a quad at or in front of it passes everywhere.
  float depthFloor_ = 1.0f;
  std::vector<float> depthRow_ = std::vector<float>(kFrameWidth, 0.0f);
  float depthRowValue_ = 0.0f;
  FrameStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> CreateSoftRenderer() { return std::make_unique<SoftRenderer>(); }

}  // namespace advrun::render
