// The picture loader end to end on the CPU renderer: packages on disk, the decode straight into
// tile pages, the upload, and what the layer then draws; with the failure rules of each layer.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "graphics/png_fixtures.h"
#include "platform/render/renderer.h"
#include "scene/layers/scene_layers.h"
#include "scene/loading/picture_loader.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

using testing::MakePng;
using testing::PngOptions;

PngOptions Varied() {
  PngOptions options;
  options.variedSamples = true;
  return options;
}

std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> png) {
  png[png.size() / 2] ^= 0xFF;
  return png;
}

// Another picture, damaged half-way through its pixel chunks: a decoder writing straight into the
// screen's buffer would leave its first rows there.
std::vector<std::uint8_t> DamagedOther() {
  PngOptions options = Varied();
  options.seed = 7;
  return Damaged(MakePng(800, 600, PNG_COLOR_TYPE_RGB, 8, options));
}

bool LogHas(const std::string& text) {
  for (const std::string& line : AppLog().Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("advrun_picture_loader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    room_ = MakePng(800, 600, PNG_COLOR_TYPE_RGB, 8, Varied());
    street_ = MakePng(800, 600, PNG_COLOR_TYPE_RGB, 8, [] {
      PngOptions options = Varied();
      options.interlaced = true;
      return options;
    }());
    girl_ = MakePng(512, 600, PNG_COLOR_TYPE_RGBA, 8, Varied());
    ASSERT_TRUE(WritePackage((dir_ / "bg.pkd").string(), {{"BG\\room.png", room_},
                                                            {"BG\\street.png", street_},
                                                            {"BG\\broken.png", DamagedOther()}}));
    ASSERT_TRUE(WritePackage((dir_ / "system.pkd").string(), {{"SYSTEM\\blank.png", street_}}));
    ASSERT_TRUE(WritePackage((dir_ / "chr.pkd").string(),
                             {{"CHR\\girl.png", girl_}, {"CHR\\broken.png", Damaged(girl_)}}));
    ASSERT_TRUE(packages_.bg.Open((dir_ / "bg.pkd").string()));
    ASSERT_TRUE(packages_.system.Open((dir_ / "system.pkd").string()));
    ASSERT_TRUE(packages_.chr.Open((dir_ / "chr.pkd").string()));
    renderer_ = render::CreateSoftRenderer();
    graphics_ = std::make_unique<GraphicsContext>(renderer_.get());
    layers_.Create(*graphics_);
    AppLog().Clear();
  }
  void TearDown() override {
    layers_.Release();
    std::filesystem::remove_all(dir_);
  }

  // The frame after drawing one background screen, or one character buffer at (0, 0), on black.
  std::vector<std::uint32_t> Drawn(int screen, int slot = -1, int buffer = 0) {
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
    if (slot < 0) {
      layers_.DrawScreen(*graphics_, screen, 0, 0);
    } else {
      layers_.characters[slot].buffers[buffer].Draw(*graphics_, 0, 0, 0);
    }
    renderer_->EndFrame();
    std::vector<std::uint32_t> frame;
    renderer_->ReadFrame(frame);
    return frame;
  }

  // The frame an opaque 800x600 picture must give.
  static std::vector<std::uint32_t> Expected(const std::vector<std::uint8_t>& png) {
    CImage image;
    EXPECT_EQ(image.LoadPngFromMemory(png.data(), png.size(), "expected"), 0);
    return {image.GetPixels(), image.GetPixels() + 800 * 600};
  }

  std::filesystem::path dir_;
  std::vector<std::uint8_t> room_, street_, girl_;
  GamePackages packages_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<GraphicsContext> graphics_;
  SceneLayers layers_;
  std::uint64_t now_ = 1000;
  PictureLoader loader_{packages_, [this] { return now_ += 3; }};
};

TEST_F(PictureLoaderTest, BackgroundsShowTheirPicturesAndAFailedLoadUploadsTheBufferAsItWas) {
  ASSERT_TRUE(loader_.SubBGLoadFromPNG(layers_, 1, "BG\\room.png", true));
  EXPECT_TRUE(Drawn(1) == Expected(room_));
  // Timestamps in order: read, then upload; the load time line covers both.
  const PictureLoadTimes times = loader_.Times();
  EXPECT_LT(times.readStart, times.readEnd);
  EXPECT_LE(times.readEnd, times.uploadStart);
  EXPECT_LT(times.uploadStart, times.uploadEnd);
  EXPECT_TRUE(LogHas("@bg_load load time. " + std::to_string(times.uploadEnd - times.readStart)));

  // A damaged file: false, the error line, and the screen shows the last picture decoded for it.
  AppLog().Clear();
  EXPECT_FALSE(loader_.SubBGLoadFromPNG(layers_, 1, "BG\\broken.png", true));
  EXPECT_TRUE(LogHas("[CImage::LoadPng : 0] PNG BG\\broken.png: "));
  EXPECT_TRUE(LogHas("[CADV::SubBGLoadFromPNG : 0]"));
  EXPECT_EQ(layers_.background.lastLoaded[1], "BG\\broken.png");
  EXPECT_TRUE(Drawn(1) == Expected(room_));

  // The other screen has no picture yet: a missing file leaves it blank.
  EXPECT_FALSE(loader_.SubBGLoadFromPNG(layers_, 0, "BG\\absent.png", true));
  EXPECT_TRUE(layers_.background.screens[0].IsBlank());

  // An interlaced picture, and a system picture from system.pkd.
  ASSERT_TRUE(loader_.SubBGLoadFromPNG(layers_, 0, "BG\\street.png", true));
  EXPECT_TRUE(Drawn(0) == Expected(street_));
  ASSERT_TRUE(loader_.SubBGLoadFromPNG(layers_, 1, "SYSTEM\\blank.png", true));
  EXPECT_TRUE(Drawn(1) == Expected(street_));
}

TEST_F(PictureLoaderTest, ACharacterThatFailsKeepsItsTexturesAndItsName) {
  ASSERT_TRUE(loader_.SubChrLoadFromPNG(layers_, 2, 1, "CHR\\girl.png"));
  const std::vector<std::uint32_t> shown = Drawn(0, 2, 1);
  EXPECT_NE(shown[300 * 800 + 256], 0xFF000000u);  // the picture is there
  EXPECT_EQ(shown[300 * 800 + 600], 0xFF000000u);  // nothing right of its 512 columns

  EXPECT_FALSE(loader_.SubChrLoadFromPNG(layers_, 2, 1, "CHR\\broken.png"));
  EXPECT_TRUE(LogHas("[CADV::SubChrLoadFromPNG : 0] PNG Load failed. -> CHR\\broken.png"));
  EXPECT_EQ(layers_.characters[2].lastLoaded[1], "CHR\\girl.png");
  EXPECT_TRUE(Drawn(0, 2, 1) == shown);
  // Not cached: the failing name is tried again.
  AppLog().Clear();
  EXPECT_FALSE(loader_.SubChrLoadFromPNG(layers_, 2, 1, "CHR\\broken.png"));
  EXPECT_TRUE(LogHas("PNG Load failed. -> CHR\\broken.png"));
}

}  // namespace
}  // namespace advrun
