// bench_render: run under `xvfb-run -a` for the GL cases (they are skipped without a display).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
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
#include "render_story_scene.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

constexpr int kTile = 16;
constexpr int kSheet = 256;
constexpr int kTilesPerSheet = (kSheet / kTile) * (kSheet / kTile);
constexpr int kTilesPerScreen = (800 / kTile) * ((600 + kTile - 1) / kTile);  // 50 x 38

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
  bench::HeaviestStoryFrame frame(renderer);
  for (auto _ : state) frame.Draw();
}
BENCHMARK(StoryFrameSpritesOnly)->Unit(benchmark::kMillisecond);

void SoftStoryFrame(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  bench::HeaviestStoryFrame frame(*renderer);
  for (auto _ : state) {
    renderer->BeginFrame();
    renderer->Clear(0xFF000000);
    frame.Draw();
    renderer->EndFrame();
  }
  state.counters["quads"] = renderer->Stats().quads;
}
BENCHMARK(SoftStoryFrame)->Unit(benchmark::kMillisecond);

// The yardstick of the CPU renderer: five full 800x600 layers of per-pixel alpha blended onto a
// frame by the plainest loop (the work of about five full-screen layers, which is what the
// heaviest story frame amounts to).
void FiveLayerBlend(benchmark::State& state) {
  constexpr std::size_t kPixels = 800 * 600;
  std::vector<std::vector<std::uint32_t>> layers(5, std::vector<std::uint32_t>(kPixels));
  std::uint32_t seed = 99;
  for (auto& layer : layers) {
    for (std::uint32_t& pixel : layer) {
      seed = seed * 1103515245u + 12345u;
      pixel = seed;
    }
  }
  std::vector<std::uint32_t> frame(kPixels);
  for (auto _ : state) {
    std::fill(frame.begin(), frame.end(), 0xFF000000u);
    for (const auto& layer : layers) {
      for (std::size_t i = 0; i < kPixels; ++i) {
        const std::uint32_t src = layer[i], dst = frame[i];
        const std::uint32_t a = src >> 24;
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
          out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
        }
        frame[i] = out;
      }
    }
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(FiveLayerBlend)->Unit(benchmark::kMillisecond);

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
    bench::HeaviestStoryFrame frame(*renderer);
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
