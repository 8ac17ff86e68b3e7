// The pictures of the three galleries, original artwork drawn here:
//
// CONFIG\CGMODE.png, CONFIG\OMOIDEMODE.png, CONFIG\SOUNDMODE.png (800 x 600): the backdrops of the
//   CG gallery, the scene recollection and the sound room: a night sky over the hill with the
//   screen's name. The engine draws the thumbnail grid (cells at x 53 + 177 c, y 144 + 135 r,
//   160 x 120), the page tabs (from x 608, y 512), the back button at (728, 528) and, in the sound
//   room, the track list at (64, 270) and the buttons at (272, 528) over it.
// CONFIG\no_release.png (160 x 120): the face of a thumbnail not unlocked yet.
// THUMB\CGMODE\01-05.png, THUMB\OMOIDEMODE\01-05.png (160 x 120): the backgrounds of the demo
//   story scaled down, read back from the bg tree (the bg topics run before this one, in name
//   order); a background that is missing gets a plain card instead.
// SYSTEM\gallery_parts.png (256 x 256): the back button (0, 0) and lit (64, 0), 64 x 64; the
//   page tabs 1-8, 32 x 32 at (32 i, 64), white so that the engine's tint colours them; the sound
//   room's buttons: previous 32 x 64 at (0, 128) and lit (32, 128), play 96 x 64 at (64, 128) and
//   lit (160, 128), stop 96 x 64 at (0, 192) and lit (96, 192), next 32 x 64 at (192, 192) and lit
//   (224, 192).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asset_registry.h"
#include "canvas.h"
#include "caption.h"
#include "graphics/image.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

constexpr int kThumbW = 160;
constexpr int kThumbH = 120;

// The first picture of each CG thumbnail (CONFIG\CGMODE.TXT) and the picture of each scene of
// the recollection (CONFIG\OMOIDEMODE.TXT), in order.
const char* const kCgThumbnails[] = {"classroom", "street", "cafe_night", "street_night",
                                     "room_night"};
const char* const kSceneThumbnails[] = {"classroom", "street", "cafe_night", "sky_meteor",
                                        "sky_night"};

// An 800 x 600 background from the bg tree, box-filtered down to 160 x 120 (5 x 5 pixels to one).
bool ScaledBackground(const AssetOutput& out, const std::string& name, Canvas& thumb) {
  std::ifstream in(out.bgTree / "BG" / (name + ".png"), std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  CImage image;
  if (image.LoadPngFromMemory(bytes.data(), bytes.size(), name) != 0 || image.width != 800 ||
      image.height != 600) {
    return false;
  }
  for (int y = 0; y < kThumbH; ++y) {
    for (int x = 0; x < kThumbW; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int sy = 0; sy < 5; ++sy) {
        for (int sx = 0; sx < 5; ++sx) {
          const std::uint32_t p = image.Pixel(x * 5 + sx, y * 5 + sy);
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      }
      thumb.Set(x, y, {static_cast<std::uint8_t>(sum[0] / 25), static_cast<std::uint8_t>(sum[1] / 25),
                       static_cast<std::uint8_t>(sum[2] / 25), 255});
    }
  }
  return true;
}

Canvas Thumbnail(const AssetOutput& out, const std::string& name) {
  Canvas thumb(kThumbW, kThumbH, {40, 50, 90, 255});
  if (!ScaledBackground(out, name, thumb)) {
    thumb.VerticalGradient(0, 0, kThumbW, kThumbH, {50, 60, 110, 255}, {20, 24, 50, 255});
    std::u32string label(name.begin(), name.end());
    DrawCaption(thumb, label, 0, 0, kThumbW, kThumbH, CaptionStyle{16});
  }
  // A thin light rim so the picture stands off the backdrop.
  thumb.StrokeRect(0, 0, kThumbW, kThumbH, 1, {230, 235, 255, 255});
  return thumb;
}

Canvas LockedThumbnail() {
  Canvas card(kThumbW, kThumbH);
  card.VerticalGradient(0, 0, kThumbW, kThumbH, {58, 62, 84, 255}, {28, 30, 44, 255});
  card.StrokeRect(0, 0, kThumbW, kThumbH, 2, {110, 116, 150, 255});
  // A small padlock.
  card.FillRoundedRect(62, 50, 36, 28, 5, {150, 156, 190, 255});
  card.StrokeRect(69, 34, 22, 20, 4, {150, 156, 190, 255});
  card.ClearRect(73, 50, 14, 4, {150, 156, 190, 255});
  card.FillCircle(80, 62, 4, {40, 42, 60, 255});
  CaptionStyle style{14};
  style.color = {190, 196, 225, 255};
  DrawCaption(card, U"まだ見ていません", 0, 84, kThumbW, 28, style);
  return card;
}

// The night sky over the hill, with the screen's name and a line of help.
Canvas Backdrop(const std::u32string& title, const std::u32string& help, Rgba accent) {
  Canvas sky(800, 600);
  PaintSky(sky, 0, 0, 800, 600, {8, 10, 34, 255}, {20, 26, 70, 255}, {44, 40, 96, 255}, 0.55f);
  ScatterStars(sky, 0, 0, 800, 600, 0.08f, 91);
  // The hill along the bottom.
  std::vector<Point> hill = {{0, 600}, {0, 520}};
  for (int x = 0; x <= 800; x += 20) {
    const float t = static_cast<float>(x) / 800.0f;
    hill.push_back({static_cast<float>(x), 540.0f - 50.0f * t + 18.0f * (t - 0.5f) * (t - 0.5f)});
  }
  hill.push_back({800, 600});
  sky.FillPolygon(hill, Rgba{14, 16, 30, 255});
  // The title band.
  sky.FillRoundedRect(40, 28, 720, 84, 18, {255, 255, 255, 28});
  sky.FillRect(60, 104, 680, 2, accent);
  CaptionStyle titleStyle{34};
  titleStyle.shadow = {0, 0, 0, 160};
  DrawCaption(sky, title, 60, 36, 680, 56, titleStyle);
  CaptionStyle helpStyle{15, {200, 210, 240, 255}, false};
  DrawCaption(sky, help, 60, 82, 680, 22, helpStyle);
  return sky;
}

void Arrow(Canvas& canvas, float cx, float cy, float size, bool left, Rgba color) {
  const float d = left ? -1.0f : 1.0f;
  canvas.FillPolygon({{cx - d * size * 0.5f, cy - size * 0.6f},
                      {cx + d * size * 0.6f, cy},
                      {cx - d * size * 0.5f, cy + size * 0.6f}},
                     color);
}

void Button(Canvas& parts, int x, int y, int w, int h, bool lit) {
  const Rgba top = lit ? Rgba{255, 214, 150, 255} : Rgba{236, 238, 246, 255};
  const Rgba bottom = lit ? Rgba{236, 150, 80, 255} : Rgba{180, 186, 206, 255};
  Canvas face(w, h);
  face.FillRoundedRect(2, 4, w - 4, h - 8, 8, {255, 255, 255, 255});
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const Rgba c = face.Get(px, py);
      if (c.a == 0) continue;
      Rgba g = MixRgba(top, bottom, static_cast<float>(py) / h);
      g.a = c.a;
      face.Set(px, py, g);
    }
  }
  parts.Draw(face, x, y);
}

Canvas Parts() {
  Canvas parts(256, 256);
  const Rgba ink{40, 44, 70, 255};
  // The back button: a round button with a bent arrow.
  for (int lit = 0; lit < 2; ++lit) {
    const float cx = 32 + 64 * lit;
    parts.FillCircle(cx, 32, 28, lit ? Rgba{255, 190, 110, 255} : Rgba{220, 226, 246, 255});
    parts.FillCircle(cx, 32, 24, lit ? Rgba{255, 226, 170, 255} : Rgba{248, 250, 255, 255});
    parts.DrawLine(cx + 10, 22, cx + 10, 38, 4, ink);
    parts.DrawLine(cx + 10, 38, cx - 8, 38, 4, ink);
    Arrow(parts, cx - 10, 38, 14, true, ink);
  }
  // Page tabs 1-8.
  for (int i = 0; i < 8; ++i) {
    parts.FillRoundedRect(32 * i + 2, 66, 28, 28, 6, {255, 255, 255, 255});
    CaptionStyle digit{18, ink};
    DrawCaption(parts, std::u32string(1, static_cast<char32_t>(U'1' + i)), 32 * i, 64, 32, 32,
                digit);
  }
  // The sound room's buttons.
  for (int lit = 0; lit < 2; ++lit) {
    Button(parts, 32 * lit, 128, 32, 64, lit);  // previous
    Arrow(parts, 32 * lit + 12, 160, 10, true, ink);
    Arrow(parts, 32 * lit + 20, 160, 10, true, ink);
    Button(parts, 64 + 96 * lit, 128, 96, 64, lit);  // play
    Arrow(parts, 64 + 96 * lit + 48, 160, 22, false, ink);
    Button(parts, 96 * lit, 192, 96, 64, lit);  // stop
    parts.FillRect(96 * lit + 38, 214, 20, 20, ink);
    Button(parts, 192 + 32 * lit, 192, 32, 64, lit);  // next
    Arrow(parts, 192 + 32 * lit + 12, 224, 10, false, ink);
    Arrow(parts, 192 + 32 * lit + 20, 224, 10, false, ink);
  }
  return parts;
}

bool MakeGalleryPictures(const AssetOutput& out) {
  bool ok = true;
  ok &= AssetOutput::Write(
      out.systemTree, "CONFIG\\CGMODE.png",
      Backdrop(U"ＣＧモード", U"見た絵をもう一度。絵を選ぶと、その場面の絵が順に出ます。",
               {255, 190, 120, 255})
          .EncodePng());
  ok &= AssetOutput::Write(
      out.systemTree, "CONFIG\\OMOIDEMODE.png",
      Backdrop(U"回想モード", U"たどりついた場面を、もう一度。", {170, 200, 255, 255})
          .EncodePng());
  Canvas sound = Backdrop(U"サウンドモード", U"◀◀ 前の曲　▶ 再生　■ 停止　▶▶ 次の曲",
                          {190, 255, 200, 255});
  ok &= AssetOutput::Write(out.systemTree, "CONFIG\\SOUNDMODE.png", sound.EncodePng());
  ok &= AssetOutput::Write(out.systemTree, "CONFIG\\no_release.png", LockedThumbnail().EncodePng());
  ok &= AssetOutput::Write(out.systemTree, "SYSTEM\\gallery_parts.png", Parts().EncodePng());
  char name[64];
  int n = 0;
  for (const char* picture : kCgThumbnails) {
    std::snprintf(name, sizeof(name), "THUMB\\CGMODE\\%02d.png", ++n);
    ok &= AssetOutput::Write(out.thumbTree, name, Thumbnail(out, picture).EncodePng());
  }
  n = 0;
  for (const char* picture : kSceneThumbnails) {
    std::snprintf(name, sizeof(name), "THUMB\\OMOIDEMODE\\%02d.png", ++n);
    ok &= AssetOutput::Write(out.thumbTree, name, Thumbnail(out, picture).EncodePng());
  }
  return ok;
}

}  // namespace
ADVRUN_DEMO_GENERATOR("gallery_pictures", MakeGalleryPictures);
}  // namespace advrun::demo
