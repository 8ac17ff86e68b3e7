/*
 * Exercises the game-file helpers against a temporary folder. It covers resolving game names,
 * written with either separator and in any case, to real files under a root, and refusing names
 * that could leave the root. It also covers building write paths, reading whole files, atomic
 * writes that replace through a temporary file, and the cleanup of temporary files left by killed
 * writes.
 */
#include "platform/core/fs/game_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "storage/temp_dir.h"

namespace advrun {
namespace {

using testing::ReadFileText;
using testing::TempDir;

TEST(GameFilesTest, FindsGameNamesCaseInsensitivelyWithEitherSeparator) {
  TempDir dir;
  const auto track = dir.Write("Sound/BGM/Track01.OGG", "ogg");
  for (const char* name : {"SOUND\\BGM\\track01.ogg", "sound/bgm/TRACK01.ogg",
                           "Sound\\\\BGM\\.\\Track01.OGG"}) {
    auto found = fs::ResolveGameFile(name, dir.path());
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(*found, track) << name;
  }
  EXPECT_FALSE(fs::ResolveGameFile("SOUND\\BGM\\track02.ogg", dir.path()));
  EXPECT_FALSE(fs::ResolveGameFile("SOUND\\BGM", dir.path()));  // a folder is not a file
}

TEST(GameFilesTest, Cp932NamesWithABackslashTrailByteAreOneComponent) {
  TempDir dir;
  // 表 is 0x95 0x5C in CP932: its second byte is the backslash.
  const auto file = dir.Write("日本/表.txt", "x");
  auto found = fs::ResolveGameFile("\x93\xFA\x96\x7B\\\x95\x5C.txt", dir.path());
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, file);
}

TEST(GameFilesTest, NamesThatCouldLeaveTheGameFolderAreRefused) {
  TempDir dir;
  dir.Write("game/inside.txt", "in");
  dir.Write("outside.txt", "out");
  const auto game = dir / "game";
  const std::string refused[] = {"..\\outside.txt", "a\\..\\..\\outside.txt", "\\etc\\passwd",
                                 "/etc/passwd",     "C:\\outside.txt",        "",
                                 std::string("inside.txt\0x", 12)};
  for (const std::string& name : refused) {
    EXPECT_FALSE(fs::ResolveGameFile(name, game)) << name;
    EXPECT_FALSE(fs::GameFilePathForWrite(name, game)) << name;
    EXPECT_FALSE(fs::SplitGameName(name)) << name;
  }
  // A plain name in the same root still resolves, so the refusals come from the names themselves.
  EXPECT_TRUE(fs::ResolveGameFile("INSIDE.TXT", game));
}

TEST(GameFilesTest, PathForWriteReusesExistingFoldersWhateverTheirCase) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Save");
  // The existing folder's spelling is reused; a new folder keeps the game's spelling, with the
  // separator converted.
  EXPECT_EQ(fs::GameFilePathForWrite("SAVE\\1.dat", dir.path()), dir / "Save/1.dat");
  EXPECT_EQ(fs::GameFilePathForWrite("NEW\\1.dat", dir.path()), dir / "NEW/1.dat");
}

TEST(GameFilesTest, ReadWholeFileReadsRegularFilesOnly) {
  TempDir dir;
  // The embedded NULs show the read goes by file length, not by the end of a string.
  const auto file = dir.Write("a.bin", std::string("\0\1\2", 3));
  auto bytes = fs::ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  EXPECT_FALSE(fs::ReadWholeFile(dir / "missing"));
  EXPECT_FALSE(fs::ReadWholeFile(dir.path()));
  // An empty regular file still yields a value, unlike a missing file or a folder.
  EXPECT_TRUE(fs::ReadWholeFile(dir.Write("empty", "")));
}

TEST(GameFilesTest, AtomicWriteReplacesAndCreatesFoldersLeavingNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "SAVE/1.dat";
  ASSERT_TRUE(fs::WriteFileAtomic(file, "first", 5));
  ASSERT_TRUE(fs::WriteFileAtomic(file, "second!", 7));
  EXPECT_EQ(ReadFileText(file), "second!");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "SAVE")) ++entries;
  // One entry means no temporary file survived the two replacements.
  EXPECT_EQ(entries, 1);
}

TEST(GameFilesTest, OnlyTheLeftoversOfKilledAtomicWritesAreRemoved) {
  TempDir dir;
  const std::vector<std::string> leftovers = {"system.dat.tmp4242_0", "data.dat.tmp7_13"};
  // Leftovers end in .tmp, digits, an underscore and digits after a non-empty base; each kept name
  // breaks one part of that shape.
  const std::vector<std::string> kept = {"system.dat", "notes.tmp",      "a.tmp12",  "b.tmp_3",
                                         "c.tmp1_",    "d.tmp1_2x",      ".tmp1_2",  "e.tmp1_2.bak"};
  for (const auto& name : leftovers) ASSERT_TRUE(fs::WriteFileAtomic(dir / name, "x", 1));
  for (const auto& name : kept) ASSERT_TRUE(fs::WriteFileAtomic(dir / name, "x", 1));
  std::filesystem::create_directory(dir / "f.tmp1_2");  // a folder of that shape stays too

  // Only the two leftovers count in the returned total.
  EXPECT_EQ(fs::RemoveStaleTemporaryFiles(dir.path()), 2);
  for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "f.tmp1_2"));
}

TEST(GameFilesTest, FailedAtomicWriteLeavesTheOldFileWhole) {
  TempDir dir;
  const auto file = dir / "system.dat";
  ASSERT_TRUE(fs::WriteFileAtomic(file, "old record", 10));

  // A full disk: writes beyond 4 KiB fail with EFBIG instead of a signal.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so setrlimit can restore the saved limit afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(64 * 1024, 'n');
  // 64 KiB is far past the 4 KiB limit, so the temporary copy cannot be completed.
  const bool written = fs::WriteFileAtomic(file, big.data(), big.size());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  // The old record is untouched because the failed temporary file never replaced it.
  EXPECT_EQ(ReadFileText(file), "old record");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);  // the temporary file is gone

  // A target that cannot be replaced (a folder stands there) fails the same way.
  std::filesystem::create_directories(dir / "taken/inner");
  // A non-empty folder at the target is left as it was.
  EXPECT_FALSE(fs::WriteFileAtomic(dir / "taken", "x", 1));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken/inner"));
}

}  // namespace
}  // namespace advrun
