// The galleries in whole headless runs from the title: a background the story loads unlocks its
// CG, whose thumbnail then opens the viewing script that comes back to the gallery; a replay of
// the scene recollection stores a flag it sets and comes back; the sound room plays, stops and
// leaves the title its own music; and missing lists leave empty galleries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "integration/title_run.h"
#include "screens/galleries/gallery_layout.h"
#include "storage/unlock_data.h"
#include "tools/ogg_encoder/ogg_encoder.h"

namespace advrun::testing {
namespace {

namespace layout = gallery_layout;

constexpr std::uint32_t kBackdrop = 0xFF103050;
constexpr std::uint32_t kLocked = 0xFF808080;
constexpr std::uint32_t kThumb1 = 0xFFFFFF00;
constexpr std::uint32_t kPicture1 = 0xFFC00000;

// Title rows: the CG gallery, the scene recollection and the sound room.
constexpr char kCgRow[] = "100 300";
constexpr char kRecollectionRow[] = "100 336";
constexpr char kSoundRoomRow[] = "100 372";

std::string AtCell(int cell) {
  return std::to_string(layout::CellX(cell) + 40) + " " + std::to_string(layout::CellY(cell) + 60);
}

class GalleriesRun : public TitleRun {
 protected:
  void SetUp() override {
    TitleRun::SetUp();
    extraEntries = {
        GameFolder::TextEntry("CONFIG\\CGMODE.TXT", "ev01\nev02a,ev02b\nEOF\n"),
        GameFolder::TextEntry("CONFIG\\OMOIDEMODE.TXT", "2,4\nEOF\n"),
        GameFolder::TextEntry("CONFIG\\SOUNDMODE.TXT", "曲,a.ogg\nEOF\n"),
        {"CONFIG\\CGMODE.png", FilledPng(800, 600, kBackdrop)},
        {"CONFIG\\OMOIDEMODE.png", FilledPng(800, 600, kBackdrop)},
        {"CONFIG\\SOUNDMODE.png", FilledPng(800, 600, kBackdrop)},
        {"CONFIG\\no_release.png", FilledPng(160, 120, kLocked)},
        GameFolder::TextEntry("SCP\\CG\\01.scp", "@bg_load ev01.png\n@bg_change 0\n@keywait\n"),
        GameFolder::TextEntry("SCP\\OMOIDE\\01.scp", "@OMOIDE_FLAG_SET 2\n@keywait\n"),
    };
    extraPackages = {
        {"bg.pkd", {{"BG\\ev01.png", FilledPng(800, 600, kPicture1)},
                    {"BG\\ev02b.png", FilledPng(800, 600, 0xFF00C000)}}},
        {"thumb.pkd", {{"THUMB\\CGMODE\\01.png", FilledPng(160, 120, kThumb1)},
                       {"THUMB\\CGMODE\\02.png", FilledPng(160, 120, 0xFF00FFFF)},
                       {"THUMB\\OMOIDEMODE\\01.png", FilledPng(160, 120, kThumb1)}}},
    };
  }

  std::vector<std::uint8_t> DataDat() { return game_.ReadBytes("data.dat"); }
};

TEST_F(GalleriesRun, ABackgroundSeenInTheStoryOpensItsViewingScriptWhichComesBack) {
  // The story shows ev01 and the second picture of thumbnail 2, then goes back to the title.
  const std::string story = "@bg_load ev01.png\n@bg_change 0\n@bg_load EV02B.png\n@bg_change 0\n"
                            "@bg_load black.png\n@QUIT_TO_OP\n";
  const std::string input = std::string("5 click 100 240\n") +
                            "70 click " + kCgRow + "\n" +
                            "80 click " + AtCell(1) + "\n" +  // locked: ev02a was never shown
                            "85 click " + AtCell(0) + "\n" +  // SCP\CG\01.scp
                            "100 move 400 300\n" +
                            "110 click 400 300\n";            // past its @keywait: the end
  const RunOutcome run = Play(story, input, 96, "viewing.png");
  EXPECT_EQ(ScreenshotPixel("viewing.png", 400, 300), kPicture1);

  const RunOutcome back = Play(story, input, 130, "back.png");
  EXPECT_EQ(back.exitCode, 0);
  EXPECT_EQ(Count(back.log, "Load Script [CG\\01.scp]"), 1);
  EXPECT_EQ(Count(back.log, "CG\\02.scp"), 0);
  EXPECT_EQ(Count(back.log, "スクリプトのEOFを検知しました。強制的に復帰します。"), 1);
  // Back in the gallery: its backdrop, the unlocked thumbnail and the locked one.
  EXPECT_EQ(ScreenshotPixel("back.png", 5, 5), kBackdrop);
  EXPECT_EQ(ScreenshotPixel("back.png", layout::CellX(0) + 40, layout::CellY(0) + 60), kThumb1);
  EXPECT_EQ(ScreenshotPixel("back.png", layout::CellX(1) + 40, layout::CellY(1) + 60), kLocked);

  // data.dat holds the flags of ev01 and ev02b (CG numbers 0 and 2) and nothing else; "BLACK"
  // has none.
  const std::vector<std::uint8_t> data = DataDat();
  ASSERT_EQ(data.size(), sizeof(UNLOCKDATA));
  std::vector<std::uint8_t> expected(sizeof(UNLOCKDATA), 0);
  expected[0] = 1;
  expected[2] = 1;
  EXPECT_EQ(data, expected);
}

TEST_F(GalleriesRun, AReplayStoresTheFlagItSetsAndComesBackToTheRecollection) {
  std::vector<std::uint8_t> unlocks(sizeof(UNLOCKDATA), 0);
  unlocks[101] = 1;  // scene 1 seen
  game_.WriteBytes("data.dat", unlocks);
  const std::string input = std::string("5 click ") + kRecollectionRow + "\n" +
                            "15 click " + AtCell(1) + "\n" +  // scene 2: locked
                            "20 click " + AtCell(0) + "\n" +  // scene 1: SCP\OMOIDE\01.scp
                            "40 click 400 300\n";
  const RunOutcome run = Play("@keywait\n", input, 60, "recollection.png");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Count(run.log, "Load Script [OMOIDE\\01.scp]"), 1);
  EXPECT_EQ(Count(run.log, "思い出フラグ[2]を設定しました。"), 1);
  EXPECT_EQ(ScreenshotPixel("recollection.png", 5, 5), kBackdrop);
  // Scene 2 is unlocked now and shows the locked picture no more... it has no thumbnail of its
  // own in this folder, so its cell is blank but for the shadow.
  EXPECT_NE(ScreenshotPixel("recollection.png", layout::CellX(1) + 40, layout::CellY(1) + 60),
            kLocked);
  const std::vector<std::uint8_t> data = DataDat();
  ASSERT_EQ(data.size(), sizeof(UNLOCKDATA));
  EXPECT_EQ(data[101], 1);
  EXPECT_EQ(data[102], 1);
}

TEST_F(GalleriesRun, TheSoundRoomPlaysStopsAndLeavesTheTitleItsMusic) {
  std::vector<std::int16_t> tone(22050);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<double>(i) * 0.07));
  }
  std::filesystem::create_directories(game_.File("SOUND/BGM"));
  game_.WriteBytes("SOUND/BGM/a.ogg", EncodeOggVorbis(tone, 1, 22050));
  const std::string input = std::string("5 click ") + kSoundRoomRow + "\n" +
                            "15 click 350 560\n" +  // play
                            "25 click 450 560\n" +  // stop
                            "35 click 350 560\n" +  // play again
                            "45 rclick 400 300\n";  // leave: the music stops, the title's starts
  const RunOutcome run = Play("@keywait\n", input, 60);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Count(run.log, "BGM loaded.. [a.ogg]"), 2);
  // The title asks for its own music at start-up and again after the room (title.ogg is not in
  // this folder, so each try is logged as a failure).
  EXPECT_EQ(Count(run.log, "title.ogg"), 2);
}

TEST_F(GalleriesRun, MissingListsLeaveEmptyGalleriesThatStillOpenAndClose) {
  extraEntries.clear();
  const std::string input = std::string("5 click ") + kCgRow + "\n" + "10 click " + AtCell(0) +
                            "\n15 key esc\n" + "25 click " + kRecollectionRow + "\n" +
                            "30 click " + AtCell(0) + "\n35 key esc\n" + "45 click " +
                            kSoundRoomRow + "\n50 click 350 560\n55 click 512 560\n60 key esc\n";
  const RunOutcome run = Play("@keywait\n", input, 70, "title.png");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* file : {"CGMODE", "OMOIDEMODE", "SOUNDMODE"}) {
    EXPECT_EQ(Count(run.log, std::string("コンフィグファイル CONFIG\\") + file +
                                 ".TXT の読み込みに失敗しました"),
              1)
        << file;
  }
  EXPECT_EQ(Count(run.log, "Load Script"), 0);
  EXPECT_EQ(ScreenshotPixel("title.png", 700, 100), kTitleColour);
}

}  // namespace
}  // namespace advrun::testing
