// The timask-author command line, run as the makers run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>

#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/JsonHandler.h"
#include "game/data/LevelDatabaseFile.h"
#include "tests/support/TempDir.h"

namespace {
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Each test runs the built command through a shell, in a folder of its own, and judges it by exit
// code, printed text and the files left behind. One call hands its work to the next only through
// those files, so the order of calls within a test matters: a file is made first, then levels,
// letters and geometry are added, then it is checked. The expected codes are 0 for success, 2 for
// a wrong command line and 1 for a refusal after that. The parameterized fixtures add tables of
// bad input on top of the common one.
struct Outcome {
  // Stays -1 when the command did not exit normally, which matches no code expected here.
  int code = -1;
  std::string out;  // standard output and standard error together
};

class AuthorCommand : public ::testing::Test {
 protected:
  // Only names the file. It does not exist until a test or a command writes it.
  void SetUp() override { file = (dir / "levels.json").string(); }

  // The arguments reach the shell as they stand, so a test puts its own single quotes around text
  // with spaces, and the folder's path must hold no character that is special to the shell.
  Outcome Author(const std::string& arguments) {
    const std::string command = std::string(TIMASK_BINARY_DIR) + "/app/timask-author/timask-author " + arguments + " 2>&1";
    Outcome r;
    FILE* p = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    // The output has been read to its end by now, so the command was free to finish writing.
    // pclose waits for it and returns a wait status, which still has to be decoded into an exit
    // code.
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  // Reads the raw bytes, for exact comparison. A file that cannot be opened reads as an empty
  // string, so two missing files would compare equal; the tests look at exit codes as well.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The directory's order is unspecified. The callers expect one name or none, so nothing is
  // sorted here.
  std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    return out;
  }

  // Declared before `dir`, which is initialised from it: members are built in the order of
  // declaration.
  const testsupport::TempDir folder_;
  const fs::path dir = folder_.path();
  std::string file;
};

TEST_F(AuthorCommand, MakesAPlayableFileStepByStep) {
  // Two of these words become the level's own below; the other two are there to be found as its
  // extra words.
  EXPECT_EQ(Author("add-words " + file + " --new --text 'باد، بد (دبا) ۱۲ اب'").code, 0);
  Outcome created = Author("create-level " + file + " --words 'باد.اب' --seed 5");
  EXPECT_EQ(created.code, 0) << created.out;
  EXPECT_THAT(created.out, HasSubstr("level 0 added"));
  // The order counts: the letter table is looked up by position further down.
  for (const char* letter : {"ب", "ا", "د"})
    EXPECT_EQ(Author("add-letter " + file + " --letter " + letter + " --default-picture").code, 0);
  // The row is for 3 letters because the level's words, باد and اب, need just ب, ا and د in the
  // tray.
  Outcome geometry = Author("add-geometry " + file +
                        " --letters 3 --max-words 10 --board-cell 524,66 --board-spacing 24,40"
                        " --word-cell 62,62 --word-spacing 4,0");
  EXPECT_EQ(geometry.code, 0) << geometry.out;
  // Comes after the letters and the geometry, since a level lacking either does not pass.
  Outcome check = Author("check " + file);
  EXPECT_EQ(check.code, 0) << check.out;

  const auto db = LoadLevelDatabase(file);
  // Asserted because the lines below index the first level.
  ASSERT_EQ(db.dataLevels.size(), 1u);
  std::vector<std::u16string> extra;
  for (const auto& w : db.dataLevels[0]->PrepositionalWords) extra.push_back(w->word);
  // Of the four words added, باد and اب are on the board, which leaves these two, both made of the
  // tray's letters.
  EXPECT_THAT(extra, ::testing::ElementsAre(u"بد", u"دبا"));
  // ا was the second letter added, and its code point is U+0627.
  EXPECT_EQ(db.letterDatas[1]->spriteLetter.name, "letter_0627");
  // The value given as --word-cell.
  EXPECT_EQ(db.dataArrangementOfWordsInTheGames[0]->cellSizeWord, engine::Vec2(62, 62));
  EXPECT_THAT(Files(), ::testing::ElementsAre("levels.json"));  // no temporary file left

  Outcome found = Author("find-extra " + file + " --level 0");
  EXPECT_EQ(found.code, 0);
  EXPECT_THAT(found.out, HasSubstr("2 extra words found"));
  EXPECT_EQ(Author("refresh-extra " + file).code, 0);
}

TEST_F(AuthorCommand, TheSameSeedGivesTheSameFile) {
  const std::string other = (dir / "other.json").string();
  for (const auto& f : {file, other})
    ASSERT_EQ(Author("create-level " + f + " --new --seed 77 --words 'پدربزرگ مادر'").code, 0);
  EXPECT_EQ(Read(file), Read(other));
}

// The file gets one level and nothing else, so three things are wrong at once: a tray of 2
// letters, no geometry and no letter pictures. One run has to name them all rather than stop at
// the first.
TEST_F(AuthorCommand, CheckNamesEveryProblemWithItsLevel) {
  ASSERT_EQ(Author("create-level " + file + " --new --words 'اب'").code, 0);
  Outcome check = Author("check " + file);
  EXPECT_EQ(check.code, 1);
  EXPECT_THAT(check.out, HasSubstr("level 0: the tray has 2 letters"));
  EXPECT_THAT(check.out, HasSubstr("level 0: no geometry row"));
  EXPECT_THAT(check.out, HasSubstr("has no picture in the letter table"));
}

// One wrong call. The word FILE in `arguments` is replaced by the path of the test's file, and
// `message` is a part of the expected output, not the whole.
struct BadCall {
  const char* arguments;
  int code;
  const char* message;
};

// Takes the folder and the helpers from the common fixture and adds the parameter that TEST_P
// needs.
class AuthorBadCall : public AuthorCommand, public ::testing::WithParamInterface<BadCall> {};

TEST_P(AuthorBadCall, FailsClearlyAndLeavesTheFileAlone) {
  {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the command runs. Cases that expect code 2 must be refused for their arguments even
    // though this file is unreadable as JSON.
    std::ofstream(file) << "{\"dataLevels\": [";  // a damaged file
  }
  const std::string before = Read(file);
  std::string arguments = GetParam().arguments;
  // Replaces every FILE, as some calls name it twice. The search goes on behind the inserted path,
  // so a folder whose own name contains FILE cannot make the loop run forever.
  for (auto at = arguments.find("FILE"); at != std::string::npos; at = arguments.find("FILE", at + file.size()))
    arguments.replace(at, 4, file);
  Outcome r = Author(arguments);
  EXPECT_EQ(r.code, GetParam().code) << r.out;
  EXPECT_THAT(r.out, HasSubstr(GetParam().message));
  // Holds for --out FILE too: a failed build must not touch an output file that is already there.
  EXPECT_EQ(Read(file), before);
}

// Code 2 marks calls refused for their arguments alone, code 1 those that got as far as the files
// or the word supply. So 0 days is outside the allowed range and gives 2, while 5000 lies within 1
// to 100000 and fails with 1, when the words run out. A picture is given by its bare name: a slash
// anywhere is refused, even in pictures/letter_0628, and so is a plain "..".
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorBadCall,
    ::testing::Values(BadCall{"frobnicate", 2, "unknown command \"frobnicate\""},
                      BadCall{"create-level FILE", 2, "either --words or --words-file"},
                      BadCall{"create-level FILE --words x --seed -3", 2, "--seed must be"},
                      BadCall{"create-level FILE --words", 2, "option --words needs a value"},
                      BadCall{"add-geometry FILE --letters 3", 2, "option --max-words is required"},
                      BadCall{"add-letter FILE --letter ab --default-picture", 2, "exactly one letter"},
                      BadCall{"add-letter FILE --letter ب --picture ../../../etc/passwd", 2, "not a path"},
                      BadCall{"add-letter FILE --letter ب --picture /etc/passwd", 2, "not a path"},
                      BadCall{"add-letter FILE --letter ب --picture pictures/letter_0628", 2, "not a path"},
                      BadCall{"add-letter FILE --letter ب --picture ..", 2, "not a path"},
                      BadCall{"check FILE --fast", 2, "unknown option --fast"},
                      BadCall{"check FILE", 1, "not valid JSON"},
                      BadCall{"create-level FILE --words اب", 1, "not valid JSON"},
                      BadCall{"check /nonexistent/levels.json", 1, "/nonexistent/levels.json: cannot open"},
                      BadCall{"build-daily --days 0 --out FILE", 2, "--days must be a whole number from 1 to 100000"},
                      BadCall{"build-daily --seed x --out FILE", 2, "--seed must be a non-negative whole number"},
                      BadCall{"build-daily --week --out FILE", 2, "unknown option --week"},
                      BadCall{"build-daily FILE", 2, "build-daily takes no file argument"},
                      BadCall{"build-daily --board-list FILE --out FILE", 1, "line 1"},
                      BadCall{"build-daily --bonus-list /nonexistent/bonus.txt --out FILE", 1,
                              "cannot read /nonexistent/bonus.txt"},
                      BadCall{"build-daily --days 5000 --out FILE", 1, "no more days of 6 letters"}));

TEST_F(AuthorCommand, ALetterWithoutAPictureIsNotAdded) {
  // Makes a valid file first, so that the missing picture is what stops the next call.
  ASSERT_EQ(Author("add-words " + file + " --new --text 'اب'").code, 0);
  const std::string before = Read(file);
  Outcome r = Author("add-letter " + file + " --letter ب");
  EXPECT_EQ(r.code, 1);
  // Matched as the command prints it, tags and spelling included.
  EXPECT_THAT(r.out, HasSubstr("<color=red> null filds </color>"));
  EXPECT_THAT(r.out, HasSubstr("nothing added"));
  EXPECT_EQ(Read(file), before);
}

TEST_F(AuthorCommand, EveryCommandHasHelp) {
  for (const char* command : {"create-level", "find-extra", "refresh-extra", "add-words", "add-letter",
                              "add-geometry", "check", "build-pack", "build-daily"}) {
    // Help is given with code 0 even though arguments the command otherwise requires are absent.
    Outcome r = Author(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_THAT(r.out, HasSubstr(std::string("usage: timask-author ") + command));
  }
  EXPECT_EQ(Author("--help").code, 0);
  // No command at all counts as a wrong command line, unlike a request for help.
  EXPECT_EQ(Author("").code, 2);
}

TEST_F(AuthorCommand, CreateLevelPrintsTheDoubledLettersAndLogsTheCheck) {
  // Fills level 0 with eight different letters; the next call has no --new and so adds to the same
  // file.
  ASSERT_EQ(Author("create-level " + file + " --new --words 'ابجدهوزح'").code, 0);
  Outcome r = Author("create-level " + file + " --words 'بابا'");
  EXPECT_EQ(r.code, 0);
  // بابا holds ب and ا twice each. Each doubled letter is printed once, on a line of its own, in
  // the order in which the word first uses it.
  EXPECT_THAT(r.out, HasSubstr("ب\nا\n"));
  EXPECT_THAT(r.out, HasSubstr("ب    1"));
  EXPECT_THAT(r.out, HasSubstr("cher 0"));
}

}  // namespace

namespace {
TEST_F(AuthorCommand, AddWordsToTheBoardListKeepsItGroupedAndOrdered) {
  const std::string list = (dir / "board-words.txt").string();
  {
    // The inner block closes the stream, so the whole list is on disk before the command reads it.
    std::ofstream out(list, std::ios::binary);
    out << "# board words\n\n# 2 letters\nآب\nپا\n\n# 3 letters\nسیب\n";
  }
  Outcome r = Author("add-words --board-list " + list + " --text 'بد، آب گربه'");
  EXPECT_EQ(r.code, 0) << r.out;
  // آب is already listed, so of the three words given two are new: 3 + 2 = 5.
  EXPECT_THAT(r.out, HasSubstr("2 words added; the board-word list holds 5 words"));
  // بد goes between آب and پا in the group of two letters, and گربه opens a new group with a
  // heading of its own.
  EXPECT_EQ(Read(list), "# board words\n\n# 2 letters\nآب\nبد\nپا\n\n# 3 letters\nسیب\n\n# 4 letters\nگربه\n");
  // A word that cannot be a board word is named, and the list is kept.
  const std::string before = Read(list);
  // گل alone would be acceptable, but one bad word refuses the whole call, so it is not added
  // either.
  r = Author("add-words --board-list " + list + " --text 'گل book'");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.out, HasSubstr("\"book\""));
  EXPECT_EQ(Read(list), before);
  // A level file and a board list together are a wrong command line: the words go to one or the
  // other.
  EXPECT_EQ(Author("add-words " + file + " --board-list " + list + " --text گل").code, 2);
}

TEST_F(AuthorCommand, TheShippedBoardListIsWrittenAsTheCommandWritesIt) {
  // So that adding words to it changes only the lines of the new words.
  const std::string shipped = std::string(TIMASK_SOURCE_DIR) + "/assets/board-words.txt";
  // Works on a copy, so the source tree is never written to.
  const std::string copy = (dir / "board-words.txt").string();
  fs::copy_file(shipped, copy);
  // The word has to be in the shipped list already; a new one would change both the count and the
  // bytes.
  Outcome r = Author("add-words --board-list " + copy + " --text آب");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("0 words added"));
  EXPECT_EQ(Read(copy), Read(shipped));
}
}  // namespace

namespace {
TEST_F(AuthorCommand, CheckNamesABoardWordOutsideTheCuratedList) {
  const std::string list = (dir / "board-words.txt").string();
  {
    std::ofstream out(list, std::ios::binary);
    out << "# 2 letters\nآب\n# 3 letters\nباد\n";
  }
  ASSERT_EQ(Author("add-words " + file + " --new --text 'اب باد داب'").code, 0);
  // آب stored folded (as create-level folds it) is still the listed آب.
  ASSERT_EQ(Author("create-level " + file + " --words 'اب باد' --seed 1").code, 0);
  // The three letters and the geometry row remove the other reasons for `check` to fail, so its
  // result turns on the board list.
  ASSERT_EQ(Author("add-letter " + file + " --letter ا --default-picture").code, 0);
  ASSERT_EQ(Author("add-letter " + file + " --letter ب --default-picture").code, 0);
  ASSERT_EQ(Author("add-letter " + file + " --letter د --default-picture").code, 0);
  ASSERT_EQ(Author("add-geometry " + file +
                   " --letters 3 --max-words 10 --board-cell 1,1 --board-spacing 1,1 --word-cell 1,1 --word-spacing 1,1")
                .code,
            0);
  Outcome r = Author("check " + file + " --board-list " + list);
  EXPECT_EQ(r.code, 0) << r.out;
  // داب uses the same three letters as level 0, so the pictures and the geometry still fit and
  // only the list can object.
  ASSERT_EQ(Author("create-level " + file + " --words 'داب باد' --seed 1").code, 0);
  r = Author("check " + file + " --board-list " + list);
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.out, HasSubstr("level 1: level word \"داب\" is not in the board-word list"));
  EXPECT_EQ(Author("check " + file).code, 0) << "without the list only the game's rules";
}
}  // namespace

namespace {
// The crossword file is made from its hand-written source; the shipped one
// must be exactly what the command makes of the shipped source.
TEST_F(AuthorCommand, TheShippedCrosswordsAreBuiltFromTheirSourceByteForByte) {
  // No --source is given, so the command reads the source it uses by default.
  const std::string out = (dir / "crosswords.json").string();
  Outcome r = Author("build-crosswords --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_THAT(r.out, ::testing::ContainsRegex("[0-9]+ crosswords, [0-9]+ words"));
  EXPECT_EQ(Read(out), Read(std::string(TIMASK_SOURCE_DIR) + "/assets/crosswords.json"))
      << "assets/crosswords.json is not what timask-author build-crosswords makes of assets/crosswords.txt";
  EXPECT_THAT(Files(), ::testing::ElementsAre("crosswords.json"));  // no temporary file left
}

TEST_F(AuthorCommand, BuildCrosswordsLaysASmallSourceAndReadsItsComments) {
  const std::string source = (dir / "c.txt").string(), out = (dir / "c.json").string();
  // Mixes the forms a source may take: comment lines, both kinds of line end, a bar with and
  // without spaces around it, and several blank lines in a row, which still separate just two
  // crosswords.
  std::ofstream(source) << "# first\nکتاب | چیزی برای خواندن\r\nباران|از ابر می‌چکد\n\n\n# second\n"
                           "نان | از گندم می‌پزند\nنمک | چاشنی شور\n";
  Outcome r = Author("build-crosswords --source " + source + " --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto db = JsonHandler::LoadFromJson(out);
  ASSERT_EQ(db->dataCrosswordLevels.size(), 2u);
  const auto& first = *db->dataCrosswordLevels[0];
  ASSERT_EQ(first.words.size(), 2u);
  EXPECT_EQ(first.words[1]->word, u"باران");
  EXPECT_EQ(first.words[1]->numberLetterInWord, 5);
  // The clue comes out without the bar or the line end.
  EXPECT_EQ(first.questions[1], u"از ابر می‌چکد");
  // 4 letters and 5 letters with one cell in common make 4 + 5 - 1 = 8.
  EXPECT_EQ(first.letters.size(), 8u) << "کتاب and باران share one cell";
  EXPECT_TRUE(std::is_sorted(first.indexLetter.begin(), first.indexLetter.end()));
  // The grid view must find each word again from the stored letters and positions: 4 and 5 cells,
  // the shared one counted in both.
  EXPECT_EQ(CrosswordGridView::CellsOf(u"کتاب", first.letters, first.indexLetter).size(), 4u);
  EXPECT_EQ(CrosswordGridView::CellsOf(u"باران", first.letters, first.indexLetter).size(), 5u);
}

// Has no exit code, unlike the table of bad calls, because each of these sources is expected to
// give 1.
struct BadCrosswords {
  const char* source;
  const char* message;
};

class AuthorBadCrosswords : public AuthorCommand, public ::testing::WithParamInterface<BadCrosswords> {};

TEST_P(AuthorBadCrosswords, NameTheLineAndTheWordAndWriteNothing) {
  const std::string source = (dir / "c.txt").string(), out = (dir / "c.json").string();
  std::ofstream(source) << GetParam().source;
  // An earlier output is put in place so that the last line can show it was left as it was.
  std::ofstream(out) << "kept";
  Outcome r = Author("build-crosswords --source " + source + " --out " + out);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr(GetParam().message));
  EXPECT_EQ(Read(out), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorBadCrosswords,
    ::testing::Values(
        BadCrosswords{"کتاب | چیزی برای خواندن\nباران از ابر\n", "c.txt:2: expected \"word | clue\""},
        BadCrosswords{"کتاب | \n", "c.txt:1: the clue of \"کتاب\" is missing"},
        BadCrosswords{"كتاب | چیزی برای خواندن\n", "c.txt:1: \"كتاب\" holds the Arabic letter ك: write ک"},
        BadCrosswords{"کتاب1 | چیزی برای خواندن\n", "which is not a Persian letter"},
        BadCrosswords{"کتابفروشی | جای خرید کتاب\n", "\"کتابفروشی\" has 9 letters, not 2 to 8"},
        // A clue gives its answer away, read on its bare letters: the answer,
        // or three letters of it in a row, inside a word of the clue.
        BadCrosswords{"باران | باران می‌بارد\n",
                      "c.txt:1: crossword 1: the clue of \"باران\" holds the answer itself, in \"باران\""},
        BadCrosswords{"خرگوش | گوش‌های دراز دارد\n",
                      "c.txt:1: crossword 1: the clue of \"خرگوش\" holds \"گوش\", 3 letters of the answer, in \"گوش‌های\""},
        BadCrosswords{"نان | از گندم\nهفته | هفت روز\n",
                      "c.txt:2: crossword 1: the clue of \"هفته\" holds \"هفت\", 3 letters of the answer"},
        BadCrosswords{"نان | از گندم\nنمک | چاشنی\n\nفضانورد | به فَضا سفر می‌کند\n",
                      "c.txt:4: crossword 2: the clue of \"فضانورد\" holds \"فضا\", 3 letters of the answer, in \"فَضا\""},
        BadCrosswords{"کتابخانه | کتاب‌خانهٔ مدرسه\n",
                      "the clue of \"کتابخانه\" holds the answer itself, in \"کتاب‌خانهٔ\""},
        BadCrosswords{"بیابان | بی‌آب و علف\n", "the clue of \"بیابان\" holds \"بیاب\", 4 letters of the answer, in \"بی‌آب\""},
        // Two clues of a crossword alike: the same letters, or one inside the other.
        BadCrosswords{"کلاس | بچه‌ها در آن درس می‌خوانند.\nمعلم | بچه ها در آن درس میخوانند\n",
                      "c.txt:2: crossword 1: the clues of \"کلاس\" (line 1) and \"معلم\" are alike"},
        BadCrosswords{"واژه | کلمه\nجمله | چند کلمه با معنایی کامل\n",
                      "c.txt:2: crossword 1: the clues of \"واژه\" (line 1) and \"جمله\" are alike"},
        BadCrosswords{"باران | از ابر می‌چکد\nبار | وزن\n",
                      "c.txt:2: \"باران\" holds \"بار\" of the same crossword (line 1)"},
        BadCrosswords{"نان | از گندم\nنمک | کنار نان\n",
                      "c.txt:2: crossword 1: the clue of \"نمک\" names \"نان\" in \"نان\", another answer of its "
                      "crossword (line 1)"},
        BadCrosswords{"پیراهن | لباسی با یقه\nلباس | رخت\n",
                      "c.txt:1: crossword 1: the clue of \"پیراهن\" names \"لباس\" in \"لباسی\", another answer"},
        BadCrosswords{"مسابقه | رقابت\nدونده | در مسابقهٔ دو\n", "the clue of \"دونده\" names \"مسابقه\" in \"مسابقهٔ\""},
        BadCrosswords{"نان | از گندم\nنان | از تنور\n", "\"نان\" is already in this crossword (line 1)"},
        BadCrosswords{"نان | از گندم\nنمک | چاشنی\n\nکتاب | برای خواندن\nکوه | بلند\nگل | رز و لاله\n",
                      "c.txt:4: crossword 2: \"گل\" (line 6) finds no place crossing the words before it"},
        BadCrosswords{"نان | از گندم\n", "crossword 1: a crossword needs two words or more"},
        BadCrosswords{"# nothing\n", "no crossword in it"}));

// Letters a clue shares with an answer by chance do not stop it: two in a
// row (آب of آبشار), or three that only the fold of آ joins across a
// half-space (نان in «آن‌اند»); nor do clues that share some words.
TEST_F(AuthorCommand, BuildCrosswordsKeepsCluesThatShareLettersWithAnAnswerByChance) {
  const std::string source = (dir / "c.txt").string(), out = (dir / "c.json").string();
  std::ofstream(source) << "آبشار | آب از بلندی فرو می‌ریزد\nنان | سنگک و لواش دو گونهٔ آن‌اند\n"
                           "باران | آبی که از ابر فرو می‌ریزد\n";
  // Success also needs the three words to cross, since a word without a place is refused.
  Outcome r = Author("build-crosswords --source " + source + " --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto db = JsonHandler::LoadFromJson(out);
  // No blank line parts the three entries, so they form one crossword.
  ASSERT_EQ(db->dataCrosswordLevels.size(), 1u);
  // The clues are kept in source order and as written; the folding used to compare them must not
  // reach the stored text.
  EXPECT_THAT(db->dataCrosswordLevels[0]->questions,
              ::testing::ElementsAre(u"آب از بلندی فرو می‌ریزد", u"سنگک و لواش دو گونهٔ آن‌اند", u"آبی که از ابر فرو می‌ریزد"));
}

TEST_F(AuthorCommand, BuildCrosswordsNamesASourceItCannotRead) {
  Outcome r = Author("build-crosswords --source /nonexistent/c.txt --out " + (dir / "c.json").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.out, HasSubstr("/nonexistent/c.txt: cannot be read"));
  // Not even an empty output file may be left when the source cannot be read.
  EXPECT_TRUE(Files().empty());
}
}  // namespace
