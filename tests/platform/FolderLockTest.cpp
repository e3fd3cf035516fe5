/*
 * Checks that a data folder has one lock holder at a time, within one process and across two, and
 * that the lock goes with its holder. TryLock answers with an empty string on success and a reason
 * otherwise.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/FolderLock.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FolderLock;
using testsupport::TempDir;

TEST(FolderLock, ASecondHolderIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
  TempDir dir;
  {
    FolderLock first;
    ASSERT_EQ(first.TryLock(dir.str()), "");
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(first.Warning(), "");

    FolderLock second;
    const std::string busy = second.TryLock(dir.str());
    EXPECT_EQ(busy, "the data folder " + dir.str() + " is in use by another game; close that one first");
    EXPECT_EQ(busy.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(second.Held());
  }
  FolderLock after;
  EXPECT_EQ(after.TryLock(dir.str()), "") << "the first holder is gone";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "taking the lock creates no file";
}

TEST(FolderLock, AKilledHolderLetsGo) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held;
    // The child reports through the pipe, because a gtest failure recorded in the child's memory
    // would be lost to the parent.
    const char c = held.TryLock(dir.str()).empty() ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  // Without this close, the read below would block for good if the child died before writing,
  // since the parent itself would still hold a write end.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');

  FolderLock mine;
  EXPECT_NE(mine.TryLock(dir.str()), "") << "another process holds it";
  kill(child, SIGKILL);
  int status = 0;
  // kill returns before the child has ended; reaping it makes sure its lock is gone.
  waitpid(child, &status, 0);
  EXPECT_EQ(mine.TryLock(dir.str()), "") << "SIGKILL released it";
}

TEST(FolderLock, AMissingFolderIsNamed) {
  TempDir dir;
  FolderLock lock;
  const std::string why = lock.TryLock(dir / "gone");
  EXPECT_NE(why.find(dir / "gone"), std::string::npos) << why;
  EXPECT_FALSE(lock.Held());
}

}  // namespace
