// The gallery lists as the game's files hold them (CP932, CRLF, "EOF" at the end): what each file
// gives, files with odd contents, and the CG number lookup used after every background load.
#include "screens/galleries/gallery_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"

namespace advrun::testing {
namespace {

std::string Lines(const std::string& utf8) { return Utf8ToCp932(utf8); }

TEST(CgListTest, EntriesFlattenInFileOrderWithTheirThumbnails) {
  const CgList list = ParseCgList(Lines("// a comment\r\nev01\r\nev02a,ev02b,ev02c\r\n\r\nev03\r\nEOF\r\nev04\r\n"));
  ASSERT_EQ(list.ThumbnailCount(), 3);
  ASSERT_EQ(list.TotalCount(), 5);
  EXPECT_EQ(list.thumbnails[1].firstPicture, "EV02A");
  EXPECT_EQ(list.thumbnails[1].pictureCount, 3);
  EXPECT_EQ(list.entries[3].name, "EV02C");
  EXPECT_EQ(list.entries[3].thumbnail, 1);
  EXPECT_EQ(list.FirstPictureOf(2), 4);
  EXPECT_EQ(list.FirstPictureOf(3), -1);
}

TEST(CgListTest, FindIgnoresAsciiCaseAndNeverCountsBlack) {
  const CgList list = ParseCgList("black\r\nEv01,Ev02\r\nev01\r\nEOF\r\n");
  EXPECT_EQ(list.Find("BLACK"), -1);
  EXPECT_EQ(list.Find("black"), -1);
  EXPECT_EQ(list.Find("EV01"), 1);  // the first entry of that name
  EXPECT_EQ(list.Find("ev02"), 2);
  EXPECT_EQ(list.Find("ev0"), -1);
  EXPECT_EQ(list.Find(""), -1);
  // The second byte of a CP932 character is not a letter to fold: "ア" and "ャ" differ only in
  // what lies in the 'A'-'z' range.
  const CgList kana = ParseCgList(Utf8ToCp932("背景ア\r\nEOF\r\n"));
  EXPECT_EQ(kana.Find(Utf8ToCp932("背景ア")), 0);
  EXPECT_EQ(kana.Find(Utf8ToCp932("背景ャ")), -1);
}

TEST(CgListTest, SeenCountsFollowTheFlagsAndAThumbnailOpensWithItsFirstPicture) {
  CgList list = ParseCgList("a,b,c\r\nd\r\nEOF\r\n");
  UNLOCKDATA unlocks;
  unlocks.cgFlags[1] = 1;
  unlocks.cgFlags[2] = 1;
  list.CountSeen(unlocks);
  EXPECT_EQ(list.thumbnails[0].seenCount, 2);
  EXPECT_EQ(list.thumbnails[1].seenCount, 0);
  unlocks = {};
  list.CountSeen(unlocks);
  EXPECT_EQ(list.thumbnails[0].seenCount, 0);
}

TEST(CgListTest, LimitsOfTheFlagsAndCountersDropTheRestWithALogLine) {
  std::string many;
  for (int i = 0; i < 70; ++i) many += "p" + std::to_string(i) + ",q" + std::to_string(i) + "\r\n";
  AppLog().Clear();
  const CgList list = ParseCgList(many + "EOF\r\n");
  EXPECT_EQ(list.TotalCount(), kCgFlagCount);  // 50 thumbnails of two pictures fill the flags
  EXPECT_EQ(list.ThumbnailCount(), 50);
  EXPECT_EQ(list.Find("p50"), -1);
  EXPECT_EQ(AppLog().Lines().size(), 1u);

  std::string thumbs;
  for (int i = 0; i < 65; ++i) thumbs += "t" + std::to_string(i) + "\r\n";
  const CgList wide = ParseCgList(thumbs);  // no "EOF": the end of the bytes ends the list
  EXPECT_EQ(wide.ThumbnailCount(), CgList::kMaxThumbnails);
  EXPECT_EQ(wide.Find("t60"), -1);
}

TEST(CgListTest, OddFilesGiveAnEmptyOrShortList) {
  EXPECT_EQ(ParseCgList("").ThumbnailCount(), 0);
  EXPECT_EQ(ParseCgList("EOF\r\n").ThumbnailCount(), 0);
  // Empty names between commas are no pictures; an entry of commas alone is no thumbnail.
  const CgList list = ParseCgList(",,\r\na,,b,\r\nEOF\r\n");
  ASSERT_EQ(list.ThumbnailCount(), 1);
  EXPECT_EQ(list.thumbnails[0].pictureCount, 2);
}

TEST(RecollectionListTest, TheLastValidPairCountsWithinTheGridAndTheFlags) {
  struct Case {
    const char* bytes;
    int total, perPage;
  };
  const Case cases[] = {
      {"8,4\r\nEOF\r\n", 8, 4},
      {"8,4\r\n20,12\r\nEOF\r\n", 20, 12},
      {"20,12\r\nnonsense\r\n3\r\n5,x\r\nEOF\r\n", 20, 12},  // broken tokens are skipped
      {"30,20\r\nEOF\r\n", 20, 12},                           // kept within the flags and the grid
      {"5,0\r\nEOF\r\n", 5, 1},                               // no page of no cells
      {"-3,4\r\nEOF\r\n", 0, 4},
      {"", 0, 12},
  };
  for (const Case& c : cases) {
    const RecollectionList list = ParseRecollectionList(c.bytes);
    EXPECT_EQ(list.total, c.total) << c.bytes;
    EXPECT_EQ(list.perPage, c.perPage) << c.bytes;
  }
}

TEST(SoundTrackListTest, TitlesAndFilesInOrderUpToTwentyTracks) {
  const SoundTrackList list =
      ParseSoundTrackList(Lines("テーマ,theme.ogg\r\nno_comma\r\n夜,night.ogg,extra\r\nEOF\r\n"));
  ASSERT_EQ(list.tracks.size(), 2u);
  EXPECT_EQ(list.tracks[0].title, Utf8ToCp932("テーマ"));
  EXPECT_EQ(list.tracks[0].file, "theme.ogg");
  EXPECT_EQ(list.tracks[1].file, "night.ogg,extra");  // the first comma splits

  std::string many;
  for (int i = 0; i < 25; ++i) many += "t" + std::to_string(i) + ",f" + std::to_string(i) + ".ogg\r\n";
  const SoundTrackList full = ParseSoundTrackList(many + "EOF\r\n");
  ASSERT_EQ(full.tracks.size(), static_cast<std::size_t>(SoundTrackList::kMaxTracks));
  EXPECT_EQ(full.tracks.back().file, "f19.ogg");
}

}  // namespace
}  // namespace advrun::testing
