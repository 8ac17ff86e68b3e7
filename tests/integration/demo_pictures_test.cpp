// The demo game as the build packs it: every picture its story scripts name is in bg.pkd or
// chr.pkd, decodes, and has the size and transparency the scene layers expect, so a player never
// meets a failed load or a character standing in a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <string>

#include "graphics/image.h"
#include "storage/pack_file.h"

namespace advrun::testing {
namespace {

std::uint32_t Alpha(const CImage& image, int x, int y) { return image.Pixel(x, y) >> 24; }

// Package names ("BG\\x.png", "CHR\\y.png") of the pictures the demo's scripts load.
std::set<std::string> PicturesNamedByTheScripts() {
  const std::regex background(R"(^\s*@bg_load\s+(\S+))");
  const std::regex character(R"(^\s*@(?:chr_load|anime_load)\s+[^,\s]+,(\S+))");
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(ADVRUN_DEMO_SOURCE_DIR "/SCP")) {
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, background)) names.insert("BG\\" + match[1].str());
      if (std::regex_search(line, match, character)) names.insert("CHR\\" + match[1].str());
    }
  }
  return names;
}

class DemoPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backgrounds_.Open(ADVRUN_DEMO_GAME_DIR "/bg.pkd"));
    ASSERT_TRUE(characters_.Open(ADVRUN_DEMO_GAME_DIR "/chr.pkd"));
    ASSERT_TRUE(system_.Open(ADVRUN_DEMO_GAME_DIR "/system.pkd"));
  }

  CPackFile backgrounds_;
  CPackFile characters_;
  CPackFile system_;
};

TEST_F(DemoPictures, EveryPictureTheStoryLoadsIsPackedWithTheLayerSize) {
  const auto names = PicturesNamedByTheScripts();
  // The story and the engine tour together name several scenes and people.
  ASSERT_GE(names.size(), 12u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CImage image;
    if (name.rfind("BG\\", 0) == 0) {
      ASSERT_EQ(image.LoadPngFromPackage(name, backgrounds_), 0);
      EXPECT_EQ(image.width, 800);
      EXPECT_EQ(image.height, 600);
      // Backgrounds are opaque to the corners.
      for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
        EXPECT_EQ(Alpha(image, x, y), 0xFFu) << x << "," << y;
      }
    } else {
      ASSERT_EQ(image.LoadPngFromPackage(name, characters_), 0);
      EXPECT_EQ(image.width, 512);
      EXPECT_EQ(image.height, 600);
      // A figure with clear surroundings: empty top corners, a solid face and chest.
      EXPECT_EQ(Alpha(image, 0, 0), 0u);
      EXPECT_EQ(Alpha(image, 511, 0), 0u);
      EXPECT_EQ(Alpha(image, 256, 250), 0xFFu);
      EXPECT_EQ(Alpha(image, 256, 560), 0xFFu);
    }
  }
}

TEST_F(DemoPictures, TheBlankPictureBehindWipesIsInTheSystemPackage) {
  CImage blank;
  ASSERT_EQ(blank.LoadPngFromPackage("SYSTEM\\blank.png", system_), 0);
  EXPECT_EQ(blank.width, 800);
  EXPECT_EQ(blank.height, 600);
  EXPECT_EQ(blank.Pixel(400, 300), 0xFF000000u);
}

}  // namespace
}  // namespace advrun::testing
