/*
 * Drives SingleInstance through its life in a private temporary directory. Acquire reports whether
 * this is the first copy of a title, another copy whose window is not up yet, or another copy that
 * was asked to come forward. The first copy must call Listen before later copies can raise it, and
 * TakeRaiseRequest hands out each request once. Release, or the death of the holding process,
 * frees the title. A symbolic link put in place of the lock file must neither block a start nor be
 * written through.
 */
#include "platform/window/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace advrun {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "advrun-instance-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so dir_ receives the name of the
    // directory that was actually created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(SingleInstanceTest, SecondCopyRaisesTheFirstOnceItHasAWindow) {
  SingleInstance first;
  ASSERT_EQ(first.Acquire("タイトル", dir_), SingleInstance::Result::kFirst);
  EXPECT_TRUE(first.HoldsLock());

  // The first copy has no window yet: the second starts normally, without the lock.
  SingleInstance early;
  EXPECT_EQ(early.Acquire("タイトル", dir_), SingleInstance::Result::kOtherNoWindow);
  EXPECT_FALSE(early.HoldsLock());

  // Only after Listen does a later Acquire of the same title raise this copy instead of returning
  // kOtherNoWindow.
  ASSERT_TRUE(first.Listen());
  EXPECT_FALSE(first.TakeRaiseRequest());
  SingleInstance second;
  EXPECT_EQ(second.Acquire("タイトル", dir_), SingleInstance::Result::kRaisedOther);
  // The request is consumed by the first take, so the second take at the next line finds none.
  EXPECT_TRUE(first.TakeRaiseRequest());
  EXPECT_FALSE(first.TakeRaiseRequest());

  // Another title is another game.
  SingleInstance other;
  EXPECT_EQ(other.Acquire("別のタイトル", dir_), SingleInstance::Result::kFirst);

  // After Release the same title can be acquired again as kFirst.
  first.Release();
  SingleInstance after;
  EXPECT_EQ(after.Acquire("タイトル", dir_), SingleInstance::Result::kFirst);
}

TEST_F(SingleInstanceTest, LockOfADeadCopyDoesNotBlock) {
  SingleInstance probe;
  ASSERT_EQ(probe.Acquire("stale", dir_), SingleInstance::Result::kFirst);
  // The path is read before Release, because the child and the later checks need it once the probe
  // no longer holds the lock.
  const std::string lockPath = probe.LockPath();
  probe.Release();

  // A copy that took the lock and died without releasing it.
  pid_t child = fork();
  if (child == 0) {
    SingleInstance dying;
    // _exit ends the child without running destructors or atexit handlers, so the lock is never
    // released by `dying`.
    _exit(dying.Acquire("stale", dir_) == SingleInstance::Result::kFirst ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(lockPath));  // the file stays behind

  SingleInstance next;
  // The lock file from the dead child is still present, yet acquiring the title succeeds as the
  // first copy.
  EXPECT_EQ(next.Acquire("stale", dir_), SingleInstance::Result::kFirst);
}

TEST_F(SingleInstanceTest, LinkInPlaceOfTheLockIsNotFollowed) {
  SingleInstance probe;
  ASSERT_EQ(probe.Acquire("linked", dir_), SingleInstance::Result::kFirst);
  const std::string lockPath = probe.LockPath();
  probe.Release();
  std::filesystem::remove(lockPath);
  const std::string victim = dir_ + "/victim";
  std::ofstream(victim) << "keep me";
  // The lock path now names a link to `victim`, whose content must survive the next Acquire.
  std::filesystem::create_symlink(victim, lockPath);
  SingleInstance next;
  EXPECT_EQ(next.Acquire("linked", dir_), SingleInstance::Result::kFirst);  // still starts
  // The game still starts as the first copy, but it runs without holding the lock.
  EXPECT_FALSE(next.HoldsLock());
  std::ifstream in(victim);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
}

}  // namespace
}  // namespace advrun
