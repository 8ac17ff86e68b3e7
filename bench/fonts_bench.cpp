// How much the text caches save: one glyph cell rasterised (text window, labels), a screen text
// rasterised into its texture, and the same text drawn again from the cache (every frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "graphics/glyph_label.h"
#include "graphics/glyph_label_raster.h"
#include "graphics/graphics_context.h"
#include "graphics/text_font.h"
#include "platform/core/text/encoding.h"
#include "platform/render/renderer.h"

namespace advrun {
namespace {

const std::string& Kanji() {
  static const std::string kText = Sjis("漢字仮名交じり文の一行を表示します");
  return kText;
}

void BM_RasterGlyphCell(benchmark::State& state) {
  GlyphFace face;
  face.CreateDefault();
  std::vector<std::uint16_t> cell(32 * 32);
  std::string character = Kanji().substr(0, 2);
  for (auto _ : state) {
    std::fill(cell.begin(), cell.end(), 0x0FFF);
    RasterGlyph({cell.data(), 32, 32}, character, 0, 0, 0x0FFF, face, nullptr);
    benchmark::DoNotOptimize(cell.data());
  }
}
BENCHMARK(BM_RasterGlyphCell);

void BM_GlyphLabelRender(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  GraphicsContext context(renderer.get());
  CGlyphLabel label;
  label.Init(context);
  label.SetText(Kanji());
  for (auto _ : state) label.Render();
  label.Release();
}
BENCHMARK(BM_GlyphLabelRender)->Unit(benchmark::kMicrosecond);

// A new text every iteration: layout, rasterisation and texture upload.
void BM_TextFontFirstDraw(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  GraphicsContext context(renderer.get());
  CTextFont font;
  font.Create(context, 24, false, false, Sjis("ＭＳ Ｐゴシック"));
  renderer->BeginFrame();
  int n = 0;
  for (auto _ : state) {
    font.DrawText(Kanji() + std::to_string(n++), {0, 0, 800, 40}, DT_LEFT | DT_SINGLELINE,
                  0xFFFFFFFF);
  }
  font.Release();
}
BENCHMARK(BM_TextFontFirstDraw)->Unit(benchmark::kMicrosecond);

// The same text again: a cache hit and one quad.
void BM_TextFontCachedDraw(benchmark::State& state) {
  auto renderer = render::CreateSoftRenderer();
  GraphicsContext context(renderer.get());
  CTextFont font;
  font.Create(context, 24, false, false, Sjis("ＭＳ Ｐゴシック"));
  renderer->BeginFrame();
  for (auto _ : state) {
    font.DrawText(Kanji(), {0, 0, 800, 40}, DT_LEFT | DT_SINGLELINE, 0xFFFFFFFF);
  }
  state.counters["rasterisations"] = static_cast<double>(font.Rasterisations());
  font.Release();
}
BENCHMARK(BM_TextFontCachedDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace advrun

BENCHMARK_MAIN();
