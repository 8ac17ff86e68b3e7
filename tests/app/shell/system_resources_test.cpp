/*
 * Builds a system package holding two PNGs of different sizes and one damaged entry, opens it into
 * GamePackages and runs initialisation through ShellFixture. It then draws with the resulting
 * system textures and reads pixels back from the CPU renderer. It checks that every system texture
 * comes out valid and 256 wide whatever the source size, and that a damaged picture yields an
 * empty texture. Finally it checks that ReleaseAllResources invalidates the textures.
 */
#include "app/system_resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/shell_fixture.h"
#include "graphics/png_writer.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun::testing {
namespace {

// Encodes a w by h picture of one opaque colour; each row is w * 4 bytes of RGBA.
std::vector<std::uint8_t> SolidPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = 255;
  }
  return EncodePngRgba(w, h, rgba.data(), w * 4);
}

// Reads the whole frame, then indexes row y at kFrameWidth pixels a row.
std::uint32_t PixelAt(render::Renderer& renderer, int x, int y) {
  std::vector<std::uint32_t> frame;
  EXPECT_TRUE(renderer.ReadFrame(frame));
  return frame[static_cast<std::size_t>(y) * render::kFrameWidth + x];
}

TEST(SystemResources, SystexPicturesFillTheFirstTexturesWhateverTheirSize) {
  const auto dir = std::filesystem::temp_directory_path() / "advrun-systex-test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "system.pkd").string();
  ASSERT_TRUE(WritePackage(path, {{"SYSTEM\\systex1.png", SolidPng(256, 256, 200, 10, 10)},
                                  {"SYSTEM\\systex2.png", SolidPng(16, 300, 10, 200, 10)},
                                  {"SYSTEM\\systex3.png", {'n', 'o', 't', 'p', 'n', 'g'}}}));
  GamePackages packages;
  ASSERT_TRUE(packages.system.Open(path));

  ShellFixture f;
  f.adv.SetPackages(&packages);
  f.MakeReady();
  SystemResources& res = f.adv.systemResources;
  for (const CTexture& texture : res.systemTextures) {
    EXPECT_TRUE(texture.IsValid());
    EXPECT_EQ(texture.width, 256);
  }
  EXPECT_FLOAT_EQ(f.adv.graphics.spriteDepth, 0.9f);

  render::Renderer& renderer = *f.renderer;
  renderer.BeginFrame();
  renderer.Clear(0xFF000000u);
  CSprite sprite;
  sprite.Setup(0, 0, 256, 256, 0, 0, 1, 1, &res.systemTextures[0]);
  sprite.Draw(f.adv.graphics, 0, 0, 256, 256);
  sprite.SetTexture(&res.systemTextures[1]);
  sprite.Draw(f.adv.graphics, 300, 0, 256, 256);
  sprite.SetTexture(&res.systemTextures[2]);
  sprite.Draw(f.adv.graphics, 0, 300, 256, 256);
  // The 2 by 2 black sprite drawn inside the 8 by 8 white one shows that both plain sprites draw
  // their own colour.
  res.whiteSprite.Draw(f.adv.graphics, 600, 300, 8, 8);
  res.blackSprite.Draw(f.adv.graphics, 602, 302, 2, 2);
  renderer.EndFrame();

  // The colour 200, 10, 10 becomes 0xFFC80A0A in ARGB, because 200 is 0xC8 and 10 is 0x0A.
  EXPECT_EQ(PixelAt(renderer, 100, 100), 0xFFC80A0Au);
  EXPECT_EQ(PixelAt(renderer, 305, 100), 0xFF0AC80Au);  // the 16-pixel-wide picture's part
  EXPECT_EQ(PixelAt(renderer, 400, 100), 0xFF000000u);  // and the transparent rest
  EXPECT_EQ(PixelAt(renderer, 100, 400), 0xFF000000u);  // damaged picture: empty texture
  EXPECT_EQ(PixelAt(renderer, 600, 300), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(renderer, 602, 302), 0xFF000000u);

  f.adv.ReleaseAllResources();
  EXPECT_FALSE(res.systemTextures[0].IsValid());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace advrun::testing
