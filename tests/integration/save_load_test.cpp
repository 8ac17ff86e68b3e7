// Saving and loading in whole headless runs: key 1 saves the story into a slot, the story moves
// on, key 2 loads the slot back, and the restored story is compared with the saved one: the
// record's variables and picture names, the scene on screen, the page and the thumbnail file.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/cdib.h"
#include "integration/story_run.h"
#include "script/save_data.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kRed = 0xFFC02020;
constexpr std::uint32_t kGreen = 0xFF20C040;
constexpr std::uint32_t kBlue = 0xFF2040C0;

// A 512x600 character: a blue body from x 200 to 311 and y 100 down, transparent elsewhere.
std::vector<std::uint8_t> Figure() {
  std::vector<std::uint32_t> pixels(512 * 600, 0);
  for (int y = 100; y < 600; ++y) {
    for (int x = 200; x < 312; ++x) pixels[static_cast<std::size_t>(y) * 512 + x] = kBlue;
  }
  return EncodePngArgb(512, 600, pixels.data(), true);
}

// Page 1 on a red background with the character at position 2 (its body covers x 344-455);
// page 2 on green without the character. $[5] tells the pages apart.
const std::string kStory =
    "@bg_load red.png\n@bg_change 1\n@chr_load A,girl.png\n@chr_setpos A,2\n@chr_fade_in A,1\n"
    "$[5] = 7\n@bgm_play calm.ogg\n"
    "@text,0 {\n一ページ目の文\n}\n"
    "@bg_load green.png\n@bg_change 1\n@chr_hide A\n"
    "$[5] = 9\n"
    "@text,0 {\n二ページ目の文\n}\n"
    "$[6] = 1\n"
    "@wait 100000\n";

// Frame 30: key 1 opens the save face; 40: the first cell saves slot 0; 50: Escape returns to the
// story; 60: a click turns to page 2; 90: key 2 opens the load face.
const std::string kSaveThenOpenLoad =
    "30 key 1\n40 click 100 200\n50 key esc\n60 click 400 300\n90 key 2\n";
// The cells of the first page: slot 0 at (53, 144), slot 1 at (407, 144), slot 2 at (53, 279).
const std::string kLoadSlot0 = "100 click 100 200\n";

class SaveLoadRun : public StoryRun {
 protected:
  void SetUp() override {
    StoryRun::SetUp();
    backgrounds = {{"BG\\red.png", PlainPng(800, 600, kRed)},
                   {"BG\\green.png", PlainPng(800, 600, kGreen)}};
    characters = {{"CHR\\girl.png", Figure()}};
  }

  SAVEDATA Record(int slot) {
    SAVEDATA record{};
    const auto bytes = game_.ReadBytes("SAVE/" + std::to_string(slot) + ".dat");
    EXPECT_EQ(bytes.size(), sizeof(SAVEDATA));
    if (bytes.size() == sizeof(SAVEDATA)) std::memcpy(&record, bytes.data(), sizeof(record));
    return record;
  }
};

TEST_F(SaveLoadRun, ALoadBringsBackTheSavedPageSceneAndVariables) {
  // The story as it was saved.
  Run(kStory, "", 29, 7, "saved_page.png");
  ASSERT_EQ(ScreenshotPixel("saved_page.png", 10, 10), kRed);
  ASSERT_EQ(ScreenshotPixel("saved_page.png", 350, 300), kBlue);

  // Saved, moved on to page 2, loaded back.
  auto lines = Run(kStory, kSaveThenOpenLoad + kLoadSlot0, 131, 7, "loaded.png");
  EXPECT_TRUE(Has(lines, "Saved SAVE\\0.dat"));
  EXPECT_TRUE(Has(lines, "$[5] (7) -> (9)"));  // page 2 was reached before the load
  EXPECT_TRUE(Has(lines, "Loaded SAVE\\0.dat"));

  // The record holds the page-1 story.
  const SAVEDATA record = Record(0);
  EXPECT_EQ(record.version, kSaveDataVersion);
  EXPECT_EQ(FixedText(record.scriptName), "SCP\\test.scp");
  EXPECT_EQ(record.localVar[5], 7);
  // The first background goes into the screen not shown, screen 1, which the change shows.
  EXPECT_EQ(FixedText(record.bgNames[1]), "red.png");
  EXPECT_EQ(record.bgShown, 1);
  EXPECT_EQ(FixedText(record.chrNames[0][1]), "girl.png");
  EXPECT_EQ(record.chrVisible[0], 1);
  EXPECT_EQ(record.chrPosition[0], 2);
  EXPECT_EQ(FixedText(record.bgmName), "calm.ogg");
  EXPECT_EQ(record.bgmPlaying, 1);

  // On screen: background, character and the page, as when saved (the text window's marker may
  // have moved on; nothing else differs).
  EXPECT_EQ(ScreenshotPixel("loaded.png", 10, 10), kRed);
  EXPECT_EQ(ScreenshotPixel("loaded.png", 350, 300), kBlue);
  EXPECT_LT(DifferingPixels("saved_page.png", "loaded.png"), 400);

  // The restored $[5] is 7 again: continuing past page 1 changes it from 7 to 9 once more.
  game_.Remove("SAVE/0.dat");
  lines = Run(kStory, kSaveThenOpenLoad + kLoadSlot0 + "140 click 400 300\n", 150, 7);
  int changes = 0;
  for (const std::string& line : lines) changes += line.find("$[5] (7) -> (9)") != std::string::npos;
  EXPECT_EQ(changes, 2);
}

TEST_F(SaveLoadRun, TheThumbnailShowsTheSceneWithoutTheTextWindow) {
  Run(kStory, "30 key 1\n40 click 100 200\n", 45, 7);
  const auto bytes = game_.ReadBytes("SAVE/0.bmp");
  ASSERT_EQ(bytes.size(), 57u + 160u * 120u * 4u);
  EXPECT_EQ(bytes[10], 57);  // the pixel offset
  CDIB thumbnail;
  ASSERT_TRUE(thumbnail.DecodeBMP(bytes));
  ASSERT_EQ(thumbnail.Width(), 160);
  ASSERT_EQ(thumbnail.Height(), 120);
  // Stored row k is frame row 5k, pixel j frame column 5j: background at (10, 10), the
  // character's body at (350, 300), and background where the text window stands (y 444 on).
  EXPECT_EQ(thumbnail.StoredPixel(2, 2) & 0xFFFFFF, kRed & 0xFFFFFF);
  EXPECT_EQ(thumbnail.StoredPixel(70, 60) & 0xFFFFFF, kBlue & 0xFFFFFF);
  EXPECT_EQ(thumbnail.StoredPixel(10, 115) & 0xFFFFFF, kRed & 0xFFFFFF);
}

TEST_F(SaveLoadRun, DamagedAndForeignSlotsShowEmptyAndAreNotLoaded) {
  std::filesystem::create_directories(game_.File("SAVE"));
  game_.WriteBytes("SAVE/1.dat", std::vector<std::uint8_t>(100, 0xAB));  // short garbage
  std::vector<std::uint8_t> otherVersion(sizeof(SAVEDATA), 0);
  otherVersion[0] = 0xE7;  // 999
  otherVersion[1] = 0x03;
  game_.WriteBytes("SAVE/2.dat", otherVersion);
  // A good record naming a script that does not exist.
  SAVEDATA noScript = MakeSaveData();
  StoreFixedText(noScript.scriptName, "SCP\\missing.scp");
  std::vector<std::uint8_t> noScriptBytes(sizeof(SAVEDATA));
  std::memcpy(noScriptBytes.data(), &noScript, sizeof(noScript));
  game_.WriteBytes("SAVE/3.dat", noScriptBytes);

  const auto lines = Run(kStory,
                         "30 key 2\n40 click 450 200\n50 click 100 330\n60 click 450 330\n"
                         "70 click 100 200\n80 click 400 300\n",
                         90, 7);
  EXPECT_TRUE(Has(lines, "SAVE\\1.dat is not a save record (wrong size); the slot shows as empty"));
  EXPECT_TRUE(Has(lines, "SAVE\\1.dat is not a save record (wrong size); not loaded"));
  EXPECT_TRUE(Has(lines, "Savedata version info is Different this version."));
  EXPECT_TRUE(Has(lines, "SCP\\missing.scp"));
  EXPECT_FALSE(Has(lines, "Loaded"));
  // The empty slot 0 loads nothing; the screen stayed open, so the click at frame 80 did not
  // reach the story's page.
  EXPECT_FALSE(Has(lines, "$[5] (7) -> (9)"));
}

TEST_F(SaveLoadRun, AnOccupiedSlotAsksBeforeItIsOverwritten) {
  Run(kStory, "30 key 1\n40 click 100 200\n", 45, 7);
  const auto first = game_.ReadBytes("SAVE/0.dat");
  // On page 2 the same slot asks first; Escape answers no and keeps the file.
  const std::string again = "30 click 400 300\n60 key 1\n70 click 100 200\n";
  Run(kStory, again + "80 key esc\n", 90, 7, "asked.png");
  EXPECT_EQ(game_.ReadBytes("SAVE/0.dat"), first);
  // The question is up just before the answer.
  Run(kStory, again, 79, 7, "question.png");
  EXPECT_EQ(ScreenshotPixel("question.png", 250, 250), 0xFF000000u);
  // Yes overwrites it with the page-2 story.
  Run(kStory, again + "80 click 300 340\n", 90, 7);
  EXPECT_EQ(Record(0).localVar[5], 9);
}

}  // namespace
}  // namespace advrun::testing
