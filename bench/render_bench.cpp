// bench_render: run under `xvfb-run -a` for the GL cases (they are skipped without a display).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"
#include "render_story_scene.h"

namespace advrun {
namespace {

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
  bool WriteTextureRect(render::TextureHandle, int, int, int, int, render::TexelWriter) override {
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

}  // namespace
}  // namespace advrun

BENCHMARK_MAIN();
