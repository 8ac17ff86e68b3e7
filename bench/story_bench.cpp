// The story scene's costs on the soft backend: one frame with a full page (3 x 30 glyphs, drop
// shadows), the name window and the marker; and typing a character, which rasterises its glyph
// once and uploads the 32 x 32 cell.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "graphics/png_writer.h"
#include "platform/core/text/encoding.h"
#include "platform/render/renderer.h"
#include "scene/text_window/text_box.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

std::vector<std::uint8_t> Picture(std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(256 * 256, argb);
  return EncodePngArgb(256, 256, pixels.data(), true);
}

// A text window on the soft renderer with its three pictures from a small package.
struct StoryScene {
  StoryScene() {
    const auto path = std::filesystem::temp_directory_path() / "advrun_bench_story.pkd";
    WritePackage(path.string(), {{"textbox\\textbox_bg1.png", Picture(0xD0203060)},
                                 {"textbox\\textbox_bg2.png", Picture(0xD0203060)},
                                 {"textbox\\text_table1.png", Picture(0x00000000)}});
    package.Open(path.string());
    std::filesystem::remove(path);
    renderer = render::CreateSoftRenderer();
    context.SetRenderer(renderer.get());
    box.Create(context, &package);
    box.SetPosition(0, 444);
  }
  ~StoryScene() { box.Release(); }

  // A full page: three lines of 30 different kanji and kana.
  int TypeFullPage() {
    static const std::string kLine =
        Sjis("星見坂の上に小さな喫茶店がある夜になると窓から星がよく見える");
    box.Advance(-1);
    box.SetTextColor(0x0FFF);
    for (int i = 0; i < 3; ++i) box.SetLine(i, kLine);
    box.Advance(1);
    return box.Page().SlotCount();
  }

  CPackFile package;
  std::unique_ptr<render::Renderer> renderer;
  GraphicsContext context;
  CTEXTBOX box;
};

void BM_StoryFrameFullPage(benchmark::State& state) {
  StoryScene scene;
  scene.TypeFullPage();
  scene.box.SetName(Sjis("マスター"));
  scene.box.ShowNameWindow(true);
  scene.box.ShowWaitMarker(true);
  for (auto _ : state) {
    scene.renderer->BeginFrame();
    scene.renderer->Clear(0xFF000000);
    scene.box.Draw(16);
    scene.renderer->EndFrame();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["quads"] = scene.renderer->Stats().quads;
}
BENCHMARK(BM_StoryFrameFullPage)->Unit(benchmark::kMillisecond);

void BM_TypeCharacter(benchmark::State& state) {
  StoryScene scene;
  std::int64_t characters = 0;
  for (auto _ : state) characters += scene.TypeFullPage();
  state.SetItemsProcessed(characters);
  state.counters["us_per_char"] = benchmark::Counter(
      static_cast<double>(characters), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace advrun

BENCHMARK_MAIN();
