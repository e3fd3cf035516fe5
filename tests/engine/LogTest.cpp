// The engine log: a file in the data folder that stays small, and a console
// that shows only what needs a person's attention.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Standard error into a file for the life of the object.
class StderrToFile {
 public:
  explicit StderrToFile(const std::string& path) {
    std::fflush(stderr);
    saved_ = dup(2);
    std::FILE* f = std::fopen(path.c_str(), "w");
    dup2(fileno(f), 2);
    std::fclose(f);
  }
  ~StderrToFile() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(LogTest, EveryLineGoesToTheFileWhichRotatesToStaySmall) {
  testsupport::TempDir dir;
  const auto path = dir / "timask.log";
  auto previous = engine::Log::SetSink([](std::string_view) {});
  ASSERT_TRUE(engine::Log::KeepInFile(path, 400));
  for (int i = 0; i < 60; ++i) engine::Log::Info("line " + std::to_string(i));
  engine::Log::Warning("the store is locked");
  engine::Log::KeepInFile("");
  engine::Log::SetSink(previous);

  const std::string now = Read(path), before = Read(dir / "timask.log.1");
  EXPECT_LE(std::filesystem::file_size(path), 400u + 60u);
  EXPECT_LE(std::filesystem::file_size(dir / "timask.log.1"), 400u + 60u);
  EXPECT_FALSE(std::filesystem::exists(dir / "timask.log.2"));
  EXPECT_NE(now.find("warning: the store is locked\n"), std::string::npos) << now;
  EXPECT_NE((before + now).find("line 59\n"), std::string::npos);
  EXPECT_EQ((before + now).find("line 0\n"), std::string::npos) << "the oldest lines are gone";
  // Each line carries its local time: "YYYY-MM-DD HH:MM:SS ".
  const std::string first = now.substr(0, now.find('\n'));
  ASSERT_GE(first.size(), 20u);
  EXPECT_EQ(first[4], '-');
  EXPECT_EQ(first[13], ':');
  EXPECT_EQ(first[19], ' ');
}

TEST(LogTest, TheConsoleShowsWarningsAndErrorsUnlessVerbose) {
  testsupport::TempDir dir;
  const auto err = dir / "stderr.txt";
  auto previous = engine::Log::SetSink({});
  {
    StderrToFile capture(err);
    engine::Log::Info("loadData: ");
    engine::Log::Warning("cannot save now");
    engine::Log::Error("cannot read the level file");
    engine::Log::SetVerbose(true);
    engine::Log::Info("spiner");
    engine::Log::SetVerbose(false);
  }
  engine::Log::SetSink(previous);
  EXPECT_EQ(Read(err), "warning: cannot save now\nerror: cannot read the level file\nspiner\n");
}

// A link left where the log goes is replaced by the game's own file: what
// it pointed at is never written. A pipe there is not written to at all
// (it would block the game).
TEST(LogTest, TheLogIsNeverWrittenThroughALinkOrIntoAPipe) {
  testsupport::TempDir dir;
  const auto path = dir / "timask.log", target = dir / "elsewhere.txt";
  { std::ofstream(target) << "keep me\n"; }
  std::filesystem::create_symlink(target, path);
  auto previous = engine::Log::SetSink([](std::string_view) {});
  ASSERT_TRUE(engine::Log::KeepInFile(path));
  engine::Log::Info("first line");
  engine::Log::KeepInFile("");
  EXPECT_EQ(Read(target), "keep me\n");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_NE(Read(path).find("first line\n"), std::string::npos);

  const auto pipe = dir / "pipe.log";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(engine::Log::KeepInFile(pipe));
  engine::Log::Info("goes nowhere");  // and does not block
  engine::Log::KeepInFile("");
  engine::Log::SetSink(previous);
}

// One huge line is cut, with its size, in the file and in the sink alike.
TEST(LogTest, AHugeLineIsCutToAShortOneThatTellsItsSize) {
  testsupport::TempDir dir;
  const auto path = dir / "timask.log";
  std::vector<std::string> seen;
  auto previous = engine::Log::SetSink([&](std::string_view line) { seen.emplace_back(line); });
  ASSERT_TRUE(engine::Log::KeepInFile(path));
  const std::string huge = "SaveBankWord: " + std::string(20u << 20, 'w');
  engine::Log::Info(huge);
  engine::Log::KeepInFile("");
  engine::Log::SetSink(previous);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_LT(seen[0].size(), 2100u);
  EXPECT_EQ(seen[0].rfind("SaveBankWord: www", 0), 0u);
  EXPECT_NE(seen[0].find("… (" + std::to_string(huge.size()) + " bytes)"), std::string::npos);
  EXPECT_LT(std::filesystem::file_size(path), 2200u);
}

}  // namespace
