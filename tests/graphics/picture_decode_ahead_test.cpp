// Pictures decoded ahead reach their loaders exactly as the loaders decode them, and everything the
// worker does not serve (a picture not listed or asked for again, a missing entry, a damaged
// picture, another package) takes the loader's own way, with its own log lines, once.
#include "graphics/picture_decode_ahead.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "graphics/image.h"
#include "png_fixtures.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

using testing::MakePng;

std::vector<std::uint32_t> PixelsOf(const CImage& image) {
  return {image.GetPixels(), image.GetPixels() + static_cast<std::size_t>(image.width) * image.height};
}

std::size_t LogLinesWith(const std::string& text) {
  const std::vector<std::string> lines = AppLog().Lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

// A package of pictures in a folder of its own, and the worker stopped after each test.
class PictureDecodeAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("advrun_decode_ahead_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    varied_.variedSamples = true;
  }
  void TearDown() override {
    PictureDecodeAhead::Instance().Stop();
    std::filesystem::remove_all(dir_);
  }
  std::string PackagePath() const { return (dir_ / "system.pkd").string(); }

  std::filesystem::path dir_;
  testing::PngOptions varied_;
};

TEST_F(PictureDecodeAheadTest, LoadersGetTheirOwnPicturesAndLogLines) {
  std::vector<std::uint8_t> damaged = MakePng(30, 20, PNG_COLOR_TYPE_RGB, 8, varied_);
  damaged.resize(damaged.size() / 2);
  ASSERT_TRUE(WritePackage(PackagePath(),
                           {{"SYSTEM\\a.png", MakePng(40, 30, PNG_COLOR_TYPE_RGBA, 8, varied_)},
                            {"SYSTEM\\b.png", MakePng(7, 5, PNG_COLOR_TYPE_RGB, 8)},
                            {"SYSTEM\\damaged.png", damaged},
                            {"SYSTEM\\unused.png", MakePng(3, 3, PNG_COLOR_TYPE_RGB, 8)}}));
  CPackFile package, samePackageAgain;
  ASSERT_TRUE(package.Open(PackagePath()));
  ASSERT_TRUE(samePackageAgain.Open(PackagePath()));

  // What the loaders get on their own.
  CImage a, b, bad;
  ASSERT_EQ(a.LoadPngFromPackage("SYSTEM\\a.png", package), 0);
  ASSERT_EQ(b.LoadPngFromPackage("SYSTEM\\b.png", package), 0);
  const int damagedResult = bad.LoadPngFromPackage("SYSTEM\\damaged.png", package);
  ASSERT_NE(damagedResult, 0);
  const std::string damagedLine = "PNG SYSTEM\\damaged.png";
  const std::size_t damagedLines = LogLinesWith(damagedLine);
  ASSERT_GE(damagedLines, 1u);

  PictureDecodeAhead& ahead = PictureDecodeAhead::Instance();
  ahead.Start(package, {"SYSTEM\\a.png", "SYSTEM\\b.png", "SYSTEM\\damaged.png",
                        "SYSTEM\\missing.png", "SYSTEM\\unused.png"});
  ahead.WaitUntilDone();

  CImage served;
  EXPECT_EQ(served.LoadPngFromPackage("SYSTEM\\a.png", package), 0);
  EXPECT_EQ(served.width, 40);
  EXPECT_EQ(served.name, "SYSTEM\\a.png");
  EXPECT_EQ(PixelsOf(served), PixelsOf(a));
  // Asked again: decoded by the loader, the same picture.
  CImage again;
  EXPECT_EQ(again.LoadPngFromPackage("SYSTEM\\a.png", package), 0);
  EXPECT_EQ(PixelsOf(again), PixelsOf(a));
  // From another package object: not the worker's.
  CImage other;
  EXPECT_EQ(other.LoadPngFromPackage("SYSTEM\\b.png", samePackageAgain), 0);
  EXPECT_EQ(PixelsOf(other), PixelsOf(b));
  // The damaged picture is decoded by its loader, which says why once, as before.
  CImage stillBad;
  EXPECT_EQ(stillBad.LoadPngFromPackage("SYSTEM\\damaged.png", package), damagedResult);
  EXPECT_EQ(LogLinesWith(damagedLine), damagedLines + 1);
  CImage missing;
  EXPECT_EQ(missing.LoadPngFromPackage("SYSTEM\\missing.png", package), -1);

  // b was decoded ahead but only another package's loader asked; unused nobody asked for.
  std::vector<std::string> unused = ahead.Stop();
  std::sort(unused.begin(), unused.end());
  EXPECT_EQ(unused, (std::vector<std::string>{"SYSTEM\\b.png", "SYSTEM\\unused.png"}));
  // Stopped: loaders decode everything themselves.
  CImage afterStop;
  EXPECT_EQ(afterStop.LoadPngFromPackage("SYSTEM\\b.png", package), 0);
  EXPECT_EQ(PixelsOf(afterStop), PixelsOf(b));
}

// A picture the worker has not finished (being decoded, or further down the list) is decoded by its
// loader, which never waits; the worker's copy is dropped and the rest of the list still serves.
TEST_F(PictureDecodeAheadTest, APictureNotDoneYetIsTheLoadersOwn) {
  std::vector<PackSource> entries;
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    varied_.seed = static_cast<std::uint32_t>(i);
    names.push_back("SYSTEM\\" + std::to_string(i) + ".png");
    entries.push_back({names.back(), MakePng(400, 300, PNG_COLOR_TYPE_RGB, 8, varied_)});
  }
  ASSERT_TRUE(WritePackage(PackagePath(), entries));
  CPackFile package;
  ASSERT_TRUE(package.Open(PackagePath()));
  CImage firstReference, lastReference;
  ASSERT_EQ(firstReference.LoadPngFromPackage(names.front(), package), 0);
  ASSERT_EQ(lastReference.LoadPngFromPackage(names.back(), package), 0);

  PictureDecodeAhead& ahead = PictureDecodeAhead::Instance();
  ahead.Start(package, names);
  // At once: the worker is on the first picture at most.
  CImage first, last;
  EXPECT_EQ(first.LoadPngFromPackage(names.front(), package), 0);
  EXPECT_EQ(PixelsOf(first), PixelsOf(firstReference));
  EXPECT_EQ(last.LoadPngFromPackage(names.back(), package), 0);
  EXPECT_EQ(PixelsOf(last), PixelsOf(lastReference));
  ahead.WaitUntilDone();
  for (std::size_t i = 1; i + 1 < names.size(); ++i) {
    CImage image;
    EXPECT_EQ(image.LoadPngFromPackage(names[i], package), 0) << names[i];
  }
  EXPECT_TRUE(ahead.Stop().empty());
}

}  // namespace
}  // namespace advrun
