// bench_render: run under `xvfb-run -a` for the GL cases (they are skipped without a display).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "graphics/png_writer.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

constexpr int kTile = 16;
constexpr int kSheet = 256;
constexpr int kTilesPerSheet = (kSheet / kTile) * (kSheet / kTile);
constexpr int kTilesPerScreen = (800 / kTile) * ((600 + kTile - 1) / kTile);  // 50 x 38

// A story frame as the scene draws it: full-screen pictures cut into 16x16 tiles on 256x256
// textures, tile by tile in sheet order; six layers give about 11,000 quads: an opaque background,
// the next background cross-fading over it at half alpha, three characters (clear at the sides,
// opaque in the middle third) and a translucent full-screen layer (alpha 160 everywhere).
struct StoryFrame {
  GraphicsContext context;
  std::vector<std::unique_ptr<CTexture>> sheets;
  CSprite tile;
  int layers = 6;

  explicit StoryFrame(render::Renderer* renderer) : context(renderer) {
    const int sheetsPerLayer = (kTilesPerScreen + kTilesPerSheet - 1) / kTilesPerSheet;
    std::vector<std::uint32_t> pixels(kSheet * kSheet);
    for (int s = 0; s < sheetsPerLayer * layers; ++s) {
      const int layer = s / sheetsPerLayer;
      for (size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t colour = static_cast<std::uint32_t>((i * 2654435761u) >> 8 ^ s);
        std::uint32_t alpha = 255;
        if (layer >= 2 && layer <= 4) {
          // The screen column of this texel: characters are opaque in the middle third only.
          const int cell = static_cast<int>(i / kTile % (kSheet / kTile) +
                                            i / (kSheet * kTile) * (kSheet / kTile));
          const int tileIndex = (s % sheetsPerLayer) * kTilesPerSheet + cell;
          const int screenX = tileIndex % 50 * kTile;
          alpha = (screenX >= 267 && screenX < 533) ? 255 : 0;
        } else if (layer == 5) {
          alpha = 160;
        }
        pixels[i] = alpha << 24 | (colour & 0xFFFFFF);
      }
      auto sheet = std::make_unique<CTexture>();
      sheet->Create(context, kSheet, kSheet, render::TextureFormat::kArgb8888);
      sheet->Upload(pixels.data());
      sheets.push_back(std::move(sheet));
    }
  }

  int Draw() {
    const int sheetsPerLayer = (kTilesPerScreen + kTilesPerSheet - 1) / kTilesPerSheet;
    int quads = 0;
    for (int layer = 0; layer < layers; ++layer) {
      tile.SetAlpha(layer == 1 ? 128 : 255);
      for (int t = 0; t < kTilesPerScreen; ++t) {
        const int sheetIndex = t / kTilesPerSheet, cell = t % kTilesPerSheet;
        const float u = static_cast<float>(cell % 16) / 16, v = static_cast<float>(cell / 16) / 16;
        tile.Setup(0, 0, kTile, kTile, u, v, u + 1.0f / 16, v + 1.0f / 16,
                   sheets[static_cast<size_t>(layer * sheetsPerLayer + sheetIndex)].get());
        tile.SetAlpha(layer == 1 ? 128 : 255);
        tile.Draw(context, static_cast<float>(t % 50 * kTile), static_cast<float>(t / 50 * kTile),
                  kTile, kTile);
        ++quads;
      }
    }
    return quads;
  }
};

// A renderer that takes quads and does nothing: what building the frame costs the engine itself.
class DiscardingRenderer final : public render::Renderer {
 public:
  render::TextureHandle CreateTexture(int, int, render::TextureFormat) override { return next_++; }
  void DestroyTexture(render::TextureHandle) override {}
  render::TextureError LastTextureError() const override { return render::TextureError::kNone; }
  bool UploadTexture(render::TextureHandle, const void*, int) override { return true; }
  bool UploadTextureRect(render::TextureHandle, int, int, int, int, const void*, int) override {
    return true;
  }
  void SetTexture(render::TextureHandle) override {}
  void SetBlendMode(int) override {}
  void SetDepthTest(bool) override {}
  void DrawQuad(const render::Quad& quad) override { benchmark::DoNotOptimize(&quad); }
  void BeginFrame() override {}
  void Clear(std::uint32_t, float) override {}
  void EndFrame() override {}
  void Present() override {}
  bool ReadFrame(std::vector<std::uint32_t>&) override { return false; }
  render::FrameStats Stats() const override { return {}; }

 private:
  render::TextureHandle next_ = 1;
};

void StoryFrameSpritesOnly(benchmark::State& state) {
  DiscardingRenderer renderer;
  StoryFrame frame(&renderer);
  for (auto _ : state) benchmark::DoNotOptimize(frame.Draw());
}
BENCHMARK(StoryFrameSpritesOnly)->Unit(benchmark::kMillisecond);

void SoftStoryFrame(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  StoryFrame frame(renderer.get());
  int quads = 0;
  for (auto _ : state) {
    renderer->BeginFrame();
    renderer->Clear(0xFF000000);
    quads = frame.Draw();
    renderer->EndFrame();
  }
  state.counters["quads"] = quads;
}
BENCHMARK(SoftStoryFrame)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void GlStoryFrame(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  render::SetGlWindowAttributes();
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL);
  std::unique_ptr<render::Renderer> renderer = window ? render::CreateGlRenderer(window) : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL 3.3 context");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    StoryFrame frame(renderer.get());
    std::vector<std::uint32_t> pixels;
    render::FrameStats stats;
    for (auto _ : state) {
      // Timed: the CPU time of this thread building the frame and handing it to GL. Mesa's
      // rasteriser threads, presenting and waiting for the GPU are outside the measured time.
      const double start = ThreadCpuSeconds();
      renderer->BeginFrame();
      renderer->Clear(0xFF000000);
      frame.Draw();
      renderer->EndFrame();
      const double end = ThreadCpuSeconds();
      stats = renderer->Stats();
      renderer->Present();
      state.SetIterationTime(end - start);
    }
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
  }
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(GlStoryFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// An 800x600 RGBA picture with gradients and some noise, packed like a game background.
struct PackagedPicture {
  std::filesystem::path path;
  CPackFile package;
  std::vector<std::uint8_t> png;
  PackagedPicture() {
    std::vector<std::uint8_t> rgba(800 * 600 * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        seed = seed * 1103515245 + 12345;
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * 800 + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 255 / 800 + (seed >> 28));
        p[1] = static_cast<std::uint8_t>(y * 255 / 600);
        p[2] = static_cast<std::uint8_t>((x + y) / 6);
        p[3] = 255;
      }
    }
    png = EncodePngRgba(800, 600, rgba.data(), 800 * 4);
    path = std::filesystem::temp_directory_path() / "advrun_bench_bg.pkd";
    WritePackage(path.string(), {{"BG\\bench.png", png}});
    package.Open(path.string());
  }
  ~PackagedPicture() { std::filesystem::remove(path); }
};

PackagedPicture& Picture() {
  static PackagedPicture picture;
  return picture;
}

// What the scene does with a background: read and decode it from the package, cut it into
// 16x16 tiles laid on 256x256 sheets and upload the sheets.
void DecodeAndTileFromPackage(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  GraphicsContext context(renderer.get());
  const int sheetCount = (kTilesPerScreen + kTilesPerSheet - 1) / kTilesPerSheet;
  std::vector<CTexture> sheets(static_cast<size_t>(sheetCount));
  for (CTexture& sheet : sheets) {
    sheet.Create(context, kSheet, kSheet, render::TextureFormat::kArgb8888);
  }
  CImage picture, sheetImage;
  sheetImage.Create(kSheet, kSheet);
  Picture();  // the package is built once, outside the timed loop
  for (auto _ : state) {
    if (picture.LoadPngFromPackage("BG\\bench.png", Picture().package) != 0) {
      state.SkipWithError("decode failed");
      return;
    }
    for (int s = 0; s < sheetCount; ++s) {
      for (int cell = 0; cell < kTilesPerSheet; ++cell) {
        const int t = s * kTilesPerSheet + cell;
        if (t >= kTilesPerScreen) break;
        const int sx = t % 50 * kTile, sy = t / 50 * kTile;
        const int h = sy + kTile <= 600 ? kTile : 600 - sy;
        sheetImage.Blit(picture, cell % 16 * kTile, cell / 16 * kTile, kTile, h, sx, sy);
      }
      sheets[static_cast<size_t>(s)].Upload(sheetImage.GetPixels());
    }
  }
}
BENCHMARK(DecodeAndTileFromPackage)->Unit(benchmark::kMillisecond);

// The floor: libpng's own simplified decode of the same bytes into RGBA.
void PlainLibpngDecode(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = Picture().png;
  std::vector<std::uint8_t> out(800 * 600 * 4);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      state.SkipWithError("libpng refused the picture");
      return;
    }
    image.format = PNG_FORMAT_BGRA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(PlainLibpngDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace advrun

BENCHMARK_MAIN();
