#include "render_story_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/png_writer.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_writer.h"

namespace advrun::bench {
namespace {

constexpr int kChangeMs = 1000;

// An opaque 800x600 background: gradients with some noise, so no two tiles are alike.
std::vector<std::uint8_t> BackgroundPng(int seed) {
  std::vector<std::uint32_t> argb(800 * 600);
  std::uint32_t noise = 12345u + static_cast<std::uint32_t>(seed);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      noise = noise * 1103515245u + 12345u;
      const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / 800 + seed * 60) & 255;
      const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / 600) & 255;
      const std::uint32_t b = ((static_cast<std::uint32_t>(x + y) / 6) ^ (noise >> 28)) & 255;
      argb[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)] =
          0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return EncodePngArgb(800, 600, argb.data(), true);
}

// A 512x600 character: an opaque figure (head and body) with soft edges on a clear picture, about
// half of its tiles holding visible pixels, as a standing character does.
std::vector<std::uint8_t> CharacterPng(std::uint32_t rgb) {
  std::vector<std::uint32_t> argb(512 * 600, 0);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 512; ++x) {
      const float head = std::hypot((x - 256) / 70.0f, (y - 120) / 80.0f);
      const float body = std::hypot((x - 256) / 150.0f, (y - 520) / 340.0f);
      const float d = std::min(head, body);
      const int alpha = d < 0.9f ? 255 : (d < 1.0f ? static_cast<int>((1.0f - d) * 2550) : 0);
      if (alpha <= 0) continue;
      const std::uint32_t shade = static_cast<std::uint32_t>((x ^ y) & 15);
      argb[static_cast<std::size_t>(y) * 512 + static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>(alpha) << 24 | (rgb + (shade * 0x010101u));
    }
  }
  return EncodePngArgb(512, 600, argb.data(), true);
}

std::vector<std::uint8_t> FlatPng(std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(256 * 256, argb);
  return EncodePngArgb(256, 256, pixels.data(), true);
}

// Packages are read again at every entry read: the file stays until the frame goes.
std::string OpenPackage(CPackFile& package, const char* name,
                        const std::vector<PackSource>& entries) {
  const auto path =
      std::filesystem::temp_directory_path() / (std::string("advrun_bench_") + name + ".pkd");
  WritePackage(path.string(), entries);
  package.Open(path.string());
  return path.string();
}

EffectStep Ms(int ms) {
  EffectStep step;
  step.frameMs = step.scaledMs = ms;
  return step;
}

}  // namespace

HeaviestStoryFrame::HeaviestStoryFrame(render::Renderer& renderer) : context_(&renderer) {
  packageFiles_.push_back(OpenPackage(
      packages_.bg, "bg", {{"BG\\a.png", BackgroundPng(0)}, {"BG\\b.png", BackgroundPng(1)}}));
  const std::uint32_t colours[6] = {0xC08060, 0x6080C0, 0x60A060, 0xA0A040, 0xA050A0, 0x50A0A0};
  std::vector<PackSource> characters;
  for (int i = 0; i < 6; ++i) {
    characters.push_back({"CHR\\c" + std::to_string(i) + ".png", CharacterPng(colours[i])});
  }
  packageFiles_.push_back(OpenPackage(packages_.chr, "chr", characters));
  packageFiles_.push_back(OpenPackage(packages_.system, "system",
                                      {{"textbox\\textbox_bg1.png", FlatPng(0xD0203060)},
                                       {"textbox\\textbox_bg2.png", FlatPng(0xD0203060)},
                                       {"textbox\\text_table1.png", FlatPng(0)}}));

  scene_ = std::make_unique<StoryScene>(packages_, nullptr);
  scene_->Create(context_);
  // The first background is shown; the second is loaded behind it and cross-fades in.
  scene_->LoadBackground("BG\\a.png", true, nullptr);
  scene_->SwapBackground();
  scene_->LoadBackground("BG\\b.png", true, nullptr);
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    // Each slot shows one picture and changes to another.
    scene_->LoadCharacter(slot, "CHR\\c" + std::to_string(slot * 2) + ".png", nullptr);
    scene_->SwapCharacterBuffers(slot);
    scene_->LoadCharacter(slot, "CHR\\c" + std::to_string(slot * 2 + 1) + ".png", nullptr);
    scene_->SetCharacterPosition(slot, slot * 2);
    scene_->SetCharacterVisible(slot, true);
  }
  scene_->StartBackgroundChange(kChangeMs);
  scene_->StartCharacterChange(7, kChangeMs);
  scene_->StartScreenEffect(ScreenEffectKind::kBlackOut, kChangeMs);
  // Half-way: both backgrounds, both buffers of every slot (and their shadows) are drawn.
  scene_->Advance(Ms(kChangeMs / 2));

  textBox_.Create(context_, &packages_.system);
  textBox_.SetPosition(0, 444);
  static const std::string kLine =
      Sjis("星見坂の上に小さな喫茶店がある夜になると窓から星がよく見える");
  textBox_.Advance(-1);
  for (int i = 0; i < 3; ++i) textBox_.SetLine(i, kLine);
  textBox_.Advance(1);
  textBox_.SetName(Sjis("マスター"));
  textBox_.ShowNameWindow(true);
  textBox_.ShowWaitMarker(true);
}

HeaviestStoryFrame::~HeaviestStoryFrame() {
  textBox_.Release();
  scene_->Release();
  for (const std::string& path : packageFiles_) std::filesystem::remove(path);
}

void HeaviestStoryFrame::Draw() {
  scene_->DrawBackground(context_);
  scene_->DrawCharacters(context_);
  textBox_.Draw(0);
  scene_->DrawOverlay(context_);
}

}  // namespace advrun::bench
