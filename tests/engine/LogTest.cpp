// The engine log: a file in the data folder that stays small, and a console
// that shows only what needs a person's attention.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
