// timask-author: the makers' command line over a level file.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/gfx/PictureRef.h"
#include "engine/text/Utf.h"
#include "game/crossword/JsonHandler.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/Spelling.h"
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"
#include "tools/authoring/BoardWordList.h"
#include "tools/authoring/BonusWords.h"
#include "tools/authoring/CreatDataBaseWordsGame.h"
#include "tools/authoring/CreatorLetter.h"
#include "tools/authoring/CrosswordBuilder.h"
#include "tools/authoring/DailySet.h"
#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/LevelCreator.h"
#include "tools/authoring/LevelStream.h"
#include "tools/authoring/PackBuilder.h"
#include "tools/authoring/Separators.h"
#include "tools/authoring/WordForms.h"
#include "tools/authoring/WordListFile.h"

namespace {
using namespace authoring;

// These are the process exit codes. 0 also covers help and runs that had nothing to do, 1 means
// the work failed or the check found problems, and 2 means the command line itself was wrong.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Thrown for a bad command line, as opposed to work that failed. main answers it with the
// command's usage text and exit code 2, while other exceptions give a one-line message and exit
// code 1. It derives from std::runtime_error, so a handler for that type catches it too unless a
// UsageError handler stands first.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- arguments ---------------------------------------------------------

// Options of one command: "--name value" or "--flag"; the rest positional.
class Args {
 public:
  // Sorts the arguments in one pass, with the two name lists written without their leading dashes.
  // A name in valued takes a value, a name in flags takes none, and any other "--" argument is
  // refused. What does not start with "--" is positional, so "-5" standing alone is positional
  // text and not an option.
  Args(std::vector<std::string> args, std::vector<std::string> valued, std::vector<std::string> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Help is only noted here and the loop goes on, so an unknown option elsewhere on the line
      // still throws before the help can be shown.
      if (a == "--help" || a == "-h") {
        help = true;
      } else if (a.rfind("--", 0) == 0) {
        std::string name = a.substr(2), value;
        bool inlineValue = false;
        // The cut is at the first '=', so "--text=a=b" gives the name "text" and the value "a=b".
        // "--text=" gives an empty value, which counts as given; inlineValue keeps it apart from a
        // value that has yet to be read from the next argument.
        if (auto eq = name.find('='); eq != std::string::npos) {
          value = name.substr(eq + 1);
          name = name.substr(0, eq);
          inlineValue = true;
        }
        if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
          if (!inlineValue) {
            // The next argument is taken as the value whatever it looks like: "--text --new" gives
            // text the value "--new" and sets no flag. Moving i here keeps the loop from reading
            // that argument a second time.
            if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
            value = args[++i];
          }
          // A second value is refused rather than silently replacing the first. Repeating a flag
          // is harmless, since inserting an existing key into the map changes nothing.
          if (values_.contains(name)) throw UsageError("option --" + name + " is given twice");
          values_[name] = value;
        } else if (std::find(flags.begin(), flags.end(), name) != flags.end() && !inlineValue) {
          flags_.insert({name, true});
        } else {
          throw UsageError("unknown option " + a);
        }
      } else {
        positional.push_back(a);
      }
    }
  }
  bool help = false;
  std::vector<std::string> positional;

  // No value means the option was not given; an option given as empty text comes back as an empty
  // string. Commands rely on this difference when they test which sources were named.
  std::optional<std::string> Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool Flag(const std::string& name) const { return flags_.contains(name); }
  // Only the option's presence is tested, so an empty value passes and is left to the caller's own
  // parsing.
  std::string Required(const std::string& name) const {
    auto v = Get(name);
    if (!v) throw UsageError("option --" + name + " is required");
    return *v;
  }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, bool> flags_;
};

// Both bounds are inclusive, and what names the option in the message. The result always lies
// within the bounds, which is what lets callers narrow it to int or int32_t without loss.
long long ParseInteger(const std::string& text, const std::string& what, long long min, long long max) {
  long long v = 0;
  // from_chars skips no blanks and takes no plus sign, and it reports empty text and overflow
  // through ec. It stops quietly at the first character that is no digit, so the comparison with
  // the end of the text is what refuses "12x".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    throw UsageError(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", not \"" + text + "\"");
  return v;
}

// Takes the whole range of uint64_t, which ParseInteger cannot since it works in long long.
// Parsing into an unsigned type makes from_chars refuse a minus sign, so "-1" is an error and does
// not wrap round to a huge seed.
uint64_t ParseSeed(const std::string& text) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw UsageError("--seed must be a non-negative whole number, not \"" + text + "\"");
  return v;
}

// "120,80.5" becomes {120, 80.5}. The text is cut at the first comma, so in "1,2,3" the second
// part is "2,3", of which stof reads only the "2", and the whole text is refused.
engine::Vec2 ParseVec2(const std::string& text, const std::string& what) {
  auto comma = text.find(',');
  if (comma == std::string::npos) throw UsageError(what + " must be two numbers X,Y, not \"" + text + "\"");
  auto number = [&](const std::string& part) {
    try {
      std::size_t used = 0;
      float f = std::stof(part, &used);
      // stof stops at the first character it cannot use and also accepts "inf" and "nan", so both
      // cases are tested by hand. The exception thrown here is caught just below, which gives
      // every kind of bad number the same message quoting the whole text.
      if (used != part.size() || !std::isfinite(f)) throw std::invalid_argument(part);
      return f;
    } catch (const std::exception&) {
      throw UsageError(what + " must be two numbers X,Y, not \"" + text + "\"");
    }
  };
  return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

// Returns the file's bytes unchanged; turning them into UTF-16 is left to the caller. An empty
// file gives an empty string: copying no characters sets the fail state of s, but that state is
// not looked at.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- progress ----------------------------------------------------------

// A bar on standard error, only when it is a terminal.
class ProgressBar {
 public:
  // The terminal test is made once, on standard error, where the bar is drawn. With standard error
  // sent to a file or pipe, Show and Finish print nothing, so no carriage returns end up there.
  ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}
  // Ends the bar's line even when an exception leaves the command, so the error message starts on
  // a line of its own.
  ~ProgressBar() { Finish(); }
  // Meant to be called as often as the work likes: it draws only when the step's name or the whole
  // percentage changes. A new step starts a new line, which leaves the finished bar of the step
  // before it standing.
  void Show(const std::string& step, std::size_t done, std::size_t total) {
    // A total of zero would make the percentage below divide by zero.
    if (!enabled_ || total == 0) return;
    // Both divisions round down. With 7 of 9 done, percent is 700 / 9 = 77 and filled is 30 * 77 /
    // 100 = 23, so the bar shows 23 marks and 7 blanks. done must not exceed total, or the count
    // of blanks would go negative.
    const int percent = static_cast<int>(100 * done / total);
    if (step == step_ && percent == percent_) return;
    if (step != step_ && !step_.empty()) std::fputc('\n', stderr);
    step_ = step;
    percent_ = percent;
    const int width = 30, filled = width * percent / 100;
    // The carriage return goes back to the start of the line, so each drawing covers the one
    // before it. The padded name and fixed bar width keep the length steady for step names of up
    // to 10 characters.
    std::fprintf(stderr, "\r%-10s [%s%s] %3d%%", step.c_str(), std::string(filled, '#').c_str(),
                 std::string(width - filled, ' ').c_str(), percent);
    std::fflush(stderr);
  }
  // May be called more than once: clearing step_ means that a command's own call followed by the
  // destructor's ends the line only once. The commands call it before printing their summary,
  // since both may go to the same terminal.
  void Finish() {
    if (enabled_ && !step_.empty()) std::fputc('\n', stderr);
    step_.clear();
  }

 private:
  bool enabled_;
  std::string step_;
  int percent_ = -1;
};

// ---- the level file ----------------------------------------------------

InformtionWordsGame Load(const std::string& path, bool allowNew) {
  // allowNew matters only when nothing exists at path. An existing file is loaded and added to, so
  // --new never starts an existing file afresh.
  if (allowNew && !std::filesystem::exists(path)) return InformtionWordsGame{};
  return LoadLevelDatabase(path);
}

// The commands that load or build a whole database write it here. FindExtra does not: it streams
// the file level by level through LevelFileStreamWriter.
void Save(const InformtionWordsGame& db, const std::string& path) { SaveLevelDatabase(db, path); }

// Insists on exactly one positional argument, so a word left unquoted on the command line is
// reported instead of being ignored.
std::string FileArgument(const Args& args) {
  if (args.positional.size() != 1)
    throw UsageError(args.positional.empty() ? "the level file is missing" : "expected one level file");
  return args.positional[0];
}

std::string Utf8(std::u16string_view s) { return engine::ToUtf8(s); }

// Each element is turned into UTF-8 by itself, which works because a tray letter is a single
// UTF-16 unit. A surrogate pair split over two elements would not survive this.
std::string Letters(const std::vector<char16_t>& letters) {
  std::string out;
  for (char16_t c : letters) {
    if (!out.empty()) out += ' ';
    out += Utf8(std::u16string(1, c));
  }
  return out;
}

// Null entries are skipped before the separator is added, so they leave no double blanks in the
// line.
std::string Words(const std::vector<std::shared_ptr<Word>>& words) {
  std::string out;
  for (const auto& w : words) {
    if (!w) continue;
    if (!out.empty()) out += ' ';
    out += Utf8(w->word);
  }
  return out;
}

// ---- commands ----------------------------------------------------------

struct Command {
  // One row of the command table. valued and flags are the option names that Args accepts for this
  // command, run gets the parsed arguments, and what it returns becomes the exit code of the
  // process.
  const char* name;
  const char* summary;
  const char* usage;
  std::vector<std::string> valued, flags;
  std::function<int(const Args&)> run;
};

int CreateLevel(const Args& args) {
  // The arguments are checked and the words read before the level file is loaded, so a mistake in
  // them ends the command before the file is opened.
  const std::string file = FileArgument(args);
  auto words = args.Get("words");
  auto wordsFile = args.Get("words-file");
  // The two sides are equal when both options are given or when neither is, so this one test
  // refuses both mistakes.
  if (words.has_value() == wordsFile.has_value()) throw UsageError("give the words with either --words or --words-file");
  std::optional<uint64_t> seed;
  // Without --seed the creator is left with its own choice of seed. Parsing it here reports a
  // malformed number before any file is read.
  if (auto s = args.Get("seed")) seed = ParseSeed(*s);
  const std::string text = words ? *words : ReadTextFile(*wordsFile);
  InformtionWordsGame db = Load(file, args.Flag("new"));
  LevelCreator creator;
  // The creator works on db through this pointer, so db must outlive it. What CreatLevel leaves in
  // db is exactly what Save writes.
  creator.informtionWordsGame = &db;
  if (seed) creator.SetSeed(*seed);
  creator.inputWords = engine::FromUtf8(text);
  creator.CreatLevel();
  Save(db, file);
  // CreatLevel has appended its level at the end, so the last entry is the new one and its index
  // is the size less one. The reference is good only as long as dataLevels does not change.
  const DataLevel& level = *db.dataLevels.back();
  // Only a warning: the empty level has already been saved, and the command still ends with kOk.
  if (level.wordslevels.empty())
    std::cerr << "timask-author: warning: no words were given; an empty level was appended\n";
  std::cout << "level " << db.dataLevels.size() - 1 << " added\n"
            << "  tray:        " << Letters(level.stagesLetter) << "\n"
            << "  words:       " << Words(level.wordslevels) << "\n"
            << "  extra words: " << level.PrepositionalWords.size() << "\n";
  return kOk;
}

// Reads the one level it works on and the dictionary; with --save the file
// is written again level by level, the others copied as they stand.
int FindExtra(const Args& args) {
  const std::string file = FileArgument(args);
  const auto levels = OpenLevelFile(file);
  // This must come before last is worked out, which would be -1 for a file without levels and
  // would leave no valid index to choose.
  if (levels->LevelCount() == 0) throw std::runtime_error(file + ": the file has no levels");
  const long long last = static_cast<long long>(levels->LevelCount()) - 1;
  // Indexes count from 0, so a file of 2000 levels takes 0 to 1999, and without --level the last
  // one is used.
  const long long index = args.Get("level") ? ParseInteger(*args.Get("level"), "--level", 0, last) : last;
  // db starts with the file's tables and is given the dictionary separately. The search needs the
  // dictionary, and the stream writer below is later handed the same db.
  InformtionWordsGame db = levels->tables();
  db.dataBaseWords = levels->ReadDictionary();
  LevelCreator creator;
  creator.informtionWordsGame = &db;
  // The level is copied into the creator, so the search changes this copy and not the file.
  // Without --save the command only prints.
  creator.WorkingLevel() = *levels->ReadLevel(static_cast<std::size_t>(index));
  // The search appends, so the entries from this position onward are the ones it found. Taking the
  // count after the search would lose the border between old and new.
  const std::size_t before = creator.WorkingLevel().PrepositionalWords.size();
  creator.FindPrepositionalWords();
  const auto& extra = creator.WorkingLevel().PrepositionalWords;
  std::cout << "level " << index << ": " << extra.size() - before << " extra words found\n";
  for (std::size_t i = before; i < extra.size(); ++i) std::cout << Utf8(extra[i]->word) << "\n";
  if (args.Flag("save")) {
    // The changed level is turned into its text before the writer is created. It becomes an
    // ordinary string that can stand in the loop beside the unchanged texts of the other levels.
    const std::string changed = LevelJson(LevelCreator::DeepCopy(std::make_shared<DataLevel>(creator.WorkingLevel())));
    LevelFileStreamWriter out(file, db);
    // Every level is added once and in file order, so all of them keep their index. The others
    // pass through as text without being parsed and written anew; only the chosen one is replaced.
    for (std::size_t i = 0; i < levels->LevelCount(); ++i)
      out.Add(i == static_cast<std::size_t>(index) ? changed : levels->LevelText(i));
    // Must follow the last Add. The message that the level was saved comes after it, so an
    // exception here is not preceded by a report of success.
    out.Finish();
    std::cout << "level " << index << " saved with " << extra.size() << " extra words\n";
  }
  return kOk;
}

int RefreshExtra(const Args& args) {
  const std::string file = FileArgument(args);
  InformtionWordsGame db = Load(file, false);
  std::size_t before = 0, after = 0;
  // The number added is found by summing the extra words before and after the refresh. Null levels
  // are skipped in both sums, so the two stay comparable.
  for (const auto& l : db.dataLevels)
    if (l) before += l->PrepositionalWords.size();
  LevelCreator creator;
  creator.informtionWordsGame = &db;
  ProgressBar bar;
  // The callback holds bar by reference, so bar must live as long as the creator may call it. Both
  // are locals of this function, and the work ends before Finish is called.
  creator.progress = [&](std::size_t done, std::size_t total) { bar.Show("refresh", done, total); };
  creator.EditPrepositionalWords();
  bar.Finish();
  for (const auto& l : db.dataLevels)
    if (l) after += l->PrepositionalWords.size();
  Save(db, file);
  // Nine levels have indexes 0 to 8, all of which are kept, so the first one to be refreshed is
  // index 9. With 12 levels the message names levels 9 to 11.
  if (db.dataLevels.size() <= 9)
    std::cout << "nothing to refresh: the extra words of the first 9 levels are kept\n";
  else
    std::cout << "levels 9 to " << db.dataLevels.size() - 1 << " refreshed: " << after - before
              << " extra words added\n";
  return kOk;
}

// Adds words to the curated board-word list instead of a level file's
// dictionary; the list stays grouped by length and in Persian order.
int AddBoardWords(const std::string& listPath, const std::u16string& text) {
  // Split may yield empty pieces, which are dropped here so that only real words reach the list.
  // Whether a word is fit for a board is left to WithBoardWords.
  std::vector<std::u16string> words;
  for (const auto& w : engine::Split(text, std::u16string(kDictionarySeparators), true))
    if (!w.empty()) words.push_back(w);
  // The list must already exist, since ReadTextFile throws when it cannot be opened; this command
  // never starts a new list.
  const std::string before = ReadTextFile(listPath);
  std::size_t added = 0;
  const std::string after = WithBoardWords(before, words, added);
  // The whole text is compared, so when nothing changes the file is not rewritten and keeps its
  // modification time.
  if (after != before) {
    std::ofstream out(listPath + ".new", std::ios::binary);
    out << after;
    // Closing before the test matters: buffered text may reach the disk only at close, and a full
    // disk then shows in the stream's state. The rename comes last, so a failed write leaves the
    // old list in place.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + listPath + ".new");
    std::filesystem::rename(listPath + ".new", listPath);
  }
  std::cout << added << " words added; the board-word list holds " << ParseBoardWordList(after).size() << " words\n";
  return kOk;
}

int AddWords(const Args& args) {
  // With --board-list the command works on another kind of file and returns from this block. It
  // therefore comes before FileArgument, which would demand a level file.
  if (auto list = args.Get("board-list")) {
    if (!args.positional.empty()) throw UsageError("add-words --board-list takes no level file");
    if (args.Get("word-list")) throw UsageError("give the board words with --text or --text-file");
    // True when both options are given and when neither is.
    if (args.Get("text").has_value() == args.Get("text-file").has_value())
      throw UsageError("give the board words with one of --text or --text-file");
    const std::u16string text = engine::FromUtf8(args.Get("text") ? *args.Get("text") : ReadTextFile(*args.Get("text-file")));
    return AddBoardWords(*list, text);
  }
  const std::string file = FileArgument(args);
  // Each test counts as 0 or 1, so the sum is the number of sources named. --text together with
  // --word-list makes 2, none at all makes 0, and both are refused.
  const int sources = args.Get("text").has_value() + args.Get("text-file").has_value() + args.Get("word-list").has_value();
  if (sources != 1) throw UsageError("give the words with one of --text, --text-file or --word-list");
  std::u16string text;
  // Exactly one of the three sources is present by now, so just one of these steps fills text.
  if (auto t = args.Get("text")) text = engine::FromUtf8(*t);
  if (auto f = args.Get("text-file")) text = engine::FromUtf8(ReadTextFile(*f));
  // The line break after each entry keeps neighbouring words from running together when the tool
  // cuts the text up again.
  if (auto l = args.Get("word-list"))
    for (const auto& w : ReadWordListFile(*l)) (text += w) += u'\n';
  InformtionWordsGame db = Load(file, args.Flag("new"));
  CreatDataBaseWordsGame tool;
  tool.informtionWordsGame = &db;
  tool.inputWords = std::move(text);
  const std::size_t added = tool.CreatDataBase();
  Save(db, file);
  std::cout << added << " words added; the dictionary holds " << db.dataBaseWords.size() << " words\n";
  return kOk;
}

int AddLetter(const Args& args) {
  const std::string file = FileArgument(args);
  const std::u16string letter = engine::FromUtf8(args.Required("letter"));
  // The size counts UTF-16 units, not what the reader sees as one letter. A base letter followed
  // by a combining mark makes 2 and is refused, and so is a character outside the basic plane.
  if (letter.size() != 1) throw UsageError("--letter must be exactly one letter");
  if (args.Get("picture") && args.Flag("default-picture"))
    throw UsageError("give either --picture or --default-picture");
  // Refused before the file is loaded, so a path given in place of a bare picture name never gets
  // into the letter table. An empty value has its own wording, since quoting it would show
  // nothing.
  if (auto p = args.Get("picture"); p && !engine::IsPictureName(*p))
    throw UsageError("--picture takes a picture name (as in letter_0628), " +
                     std::string(p->empty() ? "not empty text" : "not a path: \"" + *p + "\""));
  InformtionWordsGame db = Load(file, args.Flag("new"));
  CreatorLetter tool;
  tool.informtionWordsGame = &db;
  tool.letter = letter[0];
  // At most one of the two picture options is present here. With neither, spriteletter stays null,
  // which is looked at after the call.
  if (auto p = args.Get("picture")) tool.spriteletter = engine::PictureRef(*p);
  if (args.Flag("default-picture")) tool.spriteletter = engine::PictureRef(LetterPictureName(letter[0]));
  // CreateLetter's outcome is read from the table itself: the number of rows grows only when a
  // letter was really added.
  const std::size_t rowsBefore = db.letterDatas.size();
  tool.CreateLetter();
  // This test comes before the row count because a missing picture also leaves the table as it
  // was. The order tells the two apart: no picture is a failure, while a letter already in the
  // table counts as success. Neither case writes the file.
  if (tool.spriteletter.IsNull()) {
    std::cerr << "timask-author: no picture given (--picture NAME or --default-picture): nothing added\n";
    return kFailed;
  }
  if (db.letterDatas.size() == rowsBefore) {
    std::cout << "the letter table already has " << Utf8(letter) << ": nothing added\n";
    return kOk;
  }
  Save(db, file);
  std::cout << "letter " << Utf8(letter) << " added with picture " << tool.spriteletter.name << "\n";
  return kOk;
}

int AddGeometry(const Args& args) {
  // All the options are parsed before the file is loaded, so a missing or malformed one ends the
  // command with nothing read or changed.
  const std::string file = FileArgument(args);
  ArrangementOfWordsInTheGameTable tool;
  // The upper bound of 1000 keeps the value well inside int32_t, so the cast cannot change it.
  tool.letterNumber = static_cast<int32_t>(ParseInteger(args.Required("letters"), "--letters", 0, 1000));
  tool.MaxWord = static_cast<int32_t>(ParseInteger(args.Required("max-words"), "--max-words", 0, 1000));
  tool.cellSizeSlotBorad = ParseVec2(args.Required("board-cell"), "--board-cell");
  tool.spacingSlotBorad = ParseVec2(args.Required("board-spacing"), "--board-spacing");
  tool.cellSizeWord = ParseVec2(args.Required("word-cell"), "--word-cell");
  tool.spacingWord = ParseVec2(args.Required("word-spacing"), "--word-spacing");
  InformtionWordsGame db = Load(file, args.Flag("new"));
  tool.InformtionWordsGame = &db;
  tool.ArrangementOfWordsInScean();
  Save(db, file);
  std::cout << "geometry row " << db.dataArrangementOfWordsInTheGames.size() - 1 << " added\n";
  // The row has been saved all the same, and this only tells the maker that the table is now over
  // its limit. The command still returns kOk.
  if (db.dataArrangementOfWordsInTheGames.size() > static_cast<std::size_t>(kKeptGeometryRows))
    std::cerr << "timask-author: warning: the table now has more than " << kKeptGeometryRows
              << " rows; the board trims it down to " << kKeptGeometryRows << " as levels are built\n";
  return kOk;
}

// A file of the source tree's assets, or empty when there is none.
std::string DefaultAsset(const std::string& name) {
  // The overload with an error code answers false for a missing or unreachable path instead of
  // throwing. Callers take the empty result to mean that they should do without the file.
  const std::string path = std::string(buildsettings::kAssetDir) + "/" + name;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

// The verbs whose forms a board must not hold twice: --verbs, else the
// source tree's table.
std::vector<Verb> VerbTable(const Args& args) {
  // A missing default file quietly gives an empty table, but a path named with --verbs is handed
  // to the reader as it stands. An empty value, "--verbs=", also gives an empty table, which is a
  // way to do without the default one.
  const std::string path = args.Get("verbs").value_or(DefaultAsset("verbs.txt"));
  return path.empty() ? std::vector<Verb>{} : ReadVerbTable(path);
}

// The common words boards prefer, in bare letters: --common, else the
// source tree's frequency list.
std::unordered_set<std::u16string> CommonWords(const Args& args) {
  // The set holds words in bare letters, so spellings that differ only in what BareLetters removes
  // fall together into one entry. Look a word up only after giving it the same treatment. A
  // missing default file leaves the set empty.
  std::unordered_set<std::u16string> common;
  if (const std::string path = args.Get("common").value_or(DefaultAsset("sources/fas-frequent.txt")); !path.empty())
    for (const auto& w : ParseFrequentWords(ReadSourceFile(path))) common.insert(spelling::BareLetters(w));
  return common;
}

// The levels are checked a batch at a time, so that a pack of any size is
// never held whole; the problems are told in the same order as for the
// whole file (each check's, level by level).
int Check(const Args& args) {
  const std::string file = FileArgument(args);
  const auto levels = OpenLevelFile(file);
  // Only the count is kept, for the closing summary; the dictionary itself is released at the end
  // of this statement and is not held while the levels are checked.
  const std::size_t dictionaryWords = levels->ReadDictionary().size();
  // The optional keeps "no list asked for" apart from a list that is empty. The first skips the
  // check, while the second runs it against no words at all.
  std::optional<std::vector<std::u16string>> boardList;
  if (auto list = args.Get("board-list")) boardList = ReadBoardWordList(*list);
  // Built once and shared by every batch, since the verb table does not change from level to
  // level.
  const WordForms forms(VerbTable(args));
  // The bonus dictionary: every extra word must be in it, and the rules that
  // made it must still take each one (they need the shipped sources and
  // Debian's myspell-fa word list; without them only the list is checked).
  std::optional<std::vector<std::u16string>> bonusList;
  std::optional<BonusRules> rules;
  if (auto list = args.Get("bonus-list")) {
    try {
      // If a source cannot be read, rules stays empty and the check goes on with the list alone,
      // after a note on standard output. Reading the bonus list itself stands outside the try, so
      // a failure there ends the command.
      rules.emplace(MakeBonusRules(ReadBonusSources(BonusSourcePaths::Shipped(buildsettings::kAssetDir))));
    } catch (const std::runtime_error& e) {
      std::cout << file << ": extra words checked against the bonus list only: " << e.what() << "\n";
    }
    bonusList = ReadBonusWordList(*list);
  }
  // The order of these names is the order in which the problems are printed. kKinds comes last so
  // that it equals the number of kinds and gives the array its size; put new kinds before it.
  enum { kRecords, kBoard, kLists, kWholeTray, kForms, kExtra, kKinds };
  std::vector<Violation> found[kKinds];
  // The checks number levels from the start of what they were given, so the batch's first index is
  // added to get the file's own. Level 5 of the batch starting at 2000 becomes 2005. A negative
  // level marks a problem that belongs to no level and must stay as it is.
  auto add = [&found](int kind, std::size_t first, std::vector<Violation> more) {
    for (Violation& v : more) {
      if (v.level >= 0) v.level += static_cast<int>(first);
      found[kind].push_back(std::move(v));
    }
  };
  // A file out of the ordinary is read whole: its levels' texts as they
  // stand are in the file alone.
  const bool whole = levels->source() == LevelFile::Source::kWholeFile;
  // The text is the whole file, so its level indexes are already right and the offset is 0. The
  // batches below then leave this check out, or its problems would be told twice.
  if (whole) add(kLists, 0, CheckExtraWordLists(ReadTextFile(file)));
  constexpr std::size_t kBatch = 2000;
  ForEachLevelBatch(*levels, kBatch, [&](std::size_t first, const InformtionWordsGame& batch) {
    std::vector<Violation> records = CheckLevelDatabase(batch);
    // Each batch carries the tables along with its levels, so their problems turn up again every
    // time. They are known by a negative level.
    if (first > 0)  // the tables' problems are told once, with the first batch
      std::erase_if(records, [](const Violation& v) { return v.level < 0; });
    add(kRecords, first, std::move(records));
    if (boardList) add(kBoard, first, CheckBoardWords(batch, *boardList));
    if (!whole) {
      // The raw texts are wrapped so that CheckExtraWordLists sees a small level file: two levels
      // A and B become {"dataLevels":[A,B]}. Indexes in it start at 0, hence the offset given to
      // add. The parsed batch will not do here, since the check is about the text as written.
      std::string texts(R"({"dataLevels":[)");
      for (std::size_t i = 0; i < batch.dataLevels.size(); ++i) {
        if (i) texts += ',';
        texts += levels->LevelText(first + i);
      }
      texts += "]}";
      add(kLists, first, CheckExtraWordLists(texts));
    }
    add(kWholeTray, first, CheckWholeTrayWords(batch));
    add(kForms, first, CheckWordForms(batch, forms));
    // A null pointer stands for missing rules, in which case only membership in the list can be
    // tested.
    if (bonusList) add(kExtra, first, CheckExtraWords(batch, *bonusList, rules ? &*rules : nullptr));
  });
  std::vector<Violation> problems;
  // Joins the lists in the order of the enum. Within one kind the batches were added in file
  // order, so all problems of a kind stay together, level by level.
  for (auto& kind : found) problems.insert(problems.end(), kind.begin(), kind.end());
  const InformtionWordsGame& tables = levels->tables();
  const std::string pictures =
      args.Get("pictures").value_or(std::string(buildsettings::kGeneratedAssetDir) + "/pictures");
  // A missing folder gives a note and not a problem, so a tree whose pictures have not been
  // generated can still pass. The same holds for a folder named with --pictures.
  if (std::filesystem::is_directory(pictures)) {
    const auto more = CheckPictureFiles(tables, pictures);
    problems.insert(problems.end(), more.begin(), more.end());
  } else {
    std::cout << file << ": letter pictures not checked: no folder " << pictures << "\n";
  }
  // The problems go to standard output and their count to standard error, so the list can be piped
  // on without the summary line.
  for (const auto& p : problems) std::cout << file << ": " << Describe(p) << "\n";
  if (!problems.empty()) {
    std::cerr << "timask-author: " << file << ": " << problems.size() << " problem(s)\n";
    return kFailed;
  }
  std::cout << file << ": ok, " << levels->LevelCount() << " levels, " << tables.letterDatas.size() << " letters, "
            << tables.dataArrangementOfWordsInTheGames.size() << " geometry rows, " << dictionaryWords
            << " dictionary words\n";
  return kOk;
}

// A positional argument is refused so that a file name given out of habit is not ignored while the
// default file gets overwritten.
int BuildPackCommand(const Args& args) {
  if (!args.positional.empty()) throw UsageError("build-pack takes no file argument; use --out FILE");
  const std::string out = args.Get("out").value_or(std::string(buildsettings::kAssetDir) + "/levels.json");
  // The bonus dictionary kept in the source tree: only words a player would
  // call words become a level's extra words.
  const std::string wordList =
      args.Get("word-list").value_or(std::string(buildsettings::kAssetDir) + "/bonus-words.txt");
  const std::string boardList =
      args.Get("board-list").value_or(std::string(buildsettings::kAssetDir) + "/board-words.txt");
  PackOptions options;
  // Options that are not given leave the default in PackOptions untouched. The closing line prints
  // options.seed, so the seed is known even when the default was used.
  if (auto seed = args.Get("seed")) options.seed = ParseSeed(*seed);
  if (auto levels = args.Get("levels")) options.levels = static_cast<int>(ParseInteger(*levels, "--levels", 1, 100000));
  ProgressBar bar;
  // The callback refers to bar, which therefore must outlive the call to BuildPack.
  options.progress = [&](const char* step, std::size_t done, std::size_t total) { bar.Show(step, done, total); };
  // Every level logs its doubled letters; a pack run keeps the log quiet.
  std::optional<engine::Log::Sink> previous;
  // SetSink hands back the sink it replaces. previous is filled only when the log was silenced,
  // and so it also tells the code below whether there is anything to put back.
  if (!args.Flag("verbose")) previous = engine::Log::SetSink([](std::string_view) {});
  const auto words = ReadWordListFile(wordList);
  const auto board = ReadBoardWordList(boardList);
  options.verbs = VerbTable(args);
  options.common = CommonWords(args);
  InformtionWordsGame db = BuildPack(words, board, options);
  // Ends the bar's line before anything else is printed, whether by the restored log or by the
  // summary.
  bar.Finish();
  if (previous) engine::Log::SetSink(*previous);
  // Reached only after the whole pack has been built, so a build that throws leaves the existing
  // file alone.
  Save(db, out);
  std::cout << out << ": " << db.dataLevels.size() << " levels, " << db.letterDatas.size() << " letters, "
            << db.dataArrangementOfWordsInTheGames.size() << " geometry rows, " << db.dataBaseWords.size()
            << " dictionary words (seed " << options.seed << ")\n";
  return kOk;
}

// Runs the same steps as BuildPackCommand with another generator: options, quiet log, lists,
// build, restore, save. A change to the handling of the log or the bar usually belongs in both.
int BuildDailyCommand(const Args& args) {
  if (!args.positional.empty()) throw UsageError("build-daily takes no file argument; use --out FILE");
  const std::string assets = buildsettings::kAssetDir;
  const std::string out = args.Get("out").value_or(assets + "/daily.json");
  const std::string bonusList = args.Get("bonus-list").value_or(assets + "/bonus-words.txt");
  const std::string boardList = args.Get("board-list").value_or(assets + "/board-words.txt");
  // DailyOptions brings its own default seed and number of days; the command line only replaces
  // what it names.
  DailyOptions options;
  if (auto seed = args.Get("seed")) options.seed = ParseSeed(*seed);
  if (auto days = args.Get("days")) options.days = static_cast<int>(ParseInteger(*days, "--days", 1, 100000));
  ProgressBar bar;
  options.progress = [&](const char* step, std::size_t done, std::size_t total) { bar.Show(step, done, total); };
  std::optional<engine::Log::Sink> previous;
  if (!args.Flag("verbose")) previous = engine::Log::SetSink([](std::string_view) {});
  const auto bonus = ReadBonusWordList(bonusList);
  const auto board = ReadBoardWordList(boardList);
  options.verbs = VerbTable(args);
  options.common = CommonWords(args);
  InformtionWordsGame db = BuildDailySet(bonus, board, options);
  bar.Finish();
  if (previous) engine::Log::SetSink(*previous);
  Save(db, out);
  // Each day is stored as one level, so the number of levels is printed as the number of days.
  std::cout << out << ": " << db.dataLevels.size() << " days, " << db.letterDatas.size() << " letters, "
            << db.dataArrangementOfWordsInTheGames.size() << " geometry rows, " << db.dataBaseWords.size()
            << " dictionary words (seed " << options.seed << ")\n";
  return kOk;
}

int BuildCrosswordsCommand(const Args& args) {
  if (!args.positional.empty()) throw UsageError("build-crosswords takes no file argument; use --source and --out");
  const std::string source =
      args.Get("source").value_or(std::string(buildsettings::kAssetDir) + "/crosswords.txt");
  const std::string out = args.Get("out").value_or(std::string(buildsettings::kAssetDir) + "/crosswords.json");
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error(source + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Nothing is written unless every crossword is laid.
  const InformtionCrosswordLevel db = BuildCrosswords(text.str(), source);
  JsonHandler::SaveToJson(db, out);
  std::size_t words = 0;
  for (const auto& level : db.dataCrosswordLevels) words += level->words.size();
  std::cout << out << ": " << db.dataCrosswordLevels.size() << " crosswords, " << words << " words\n";
  return kOk;
}

// ---- build-bonus-words (the bonus dictionary) -------------------------

int BuildBonusWordsCommand(const Args& args) {
  if (!args.positional.empty()) throw UsageError("build-bonus-words takes no file argument; use --out FILE");
  const std::string assets = buildsettings::kAssetDir;
  // Starts from the full set of shipped paths, and each option then replaces just one of them. A
  // single source can be swapped for a trial without naming the rest.
  BonusSourcePaths paths = BonusSourcePaths::Shipped(assets);
  if (auto v = args.Get("word-list")) paths.wordList = *v;
  if (auto v = args.Get("board-list")) paths.boardList = *v;
  if (auto v = args.Get("added")) paths.added = *v;
  if (auto v = args.Get("refused")) paths.refused = *v;
  if (auto v = args.Get("verbs")) paths.verbs = *v;
  if (auto v = args.Get("frequent")) paths.frequent = *v;
  const std::string out = args.Get("out").value_or(assets + "/bonus-words.txt");
  std::string license = args.Get("license").value_or("");
  // The licence file follows the word file, so a list written elsewhere with --out does not
  // overwrite the licence text of the shipped one.
  if (!args.Get("license")) {
    // "bonus-words.txt" gives "bonus-words.LICENSE", and a name without that ending just gets it
    // appended, as in "words.dat.LICENSE". The size test keeps a file called just ".txt" from
    // ending up with an empty stem.
    const std::string stem = out.size() > 4 && out.ends_with(".txt") ? out.substr(0, out.size() - 4) : out;
    license = stem + ".LICENSE";
  }
  const BonusSources sources = ReadBonusSources(paths);
  const BonusBuild build = BuildBonusWords(sources);
  // Both files are written whole or not at all.
  auto write = [](const std::string& path, const std::string& text) {
    // The temporary file stands beside the target, so the rename stays within one file system and
    // replaces the old file in one step. The stream is closed before it is tested because a failed
    // flush may show only then.
    const std::string temp = path + ".new";
    std::ofstream f(temp, std::ios::binary);
    f << text;
    f.close();
    if (!f) throw std::runtime_error("cannot write " + temp);
    std::filesystem::rename(temp, path);
  };
  write(out, BonusWordFileText(sources, build));
  write(license, BonusLicenseText());
  if (auto report = args.Get("report")) {
    std::string text;
    // One line per word with a tab before the reason, so the report can be sorted or cut by
    // column.
    for (const auto& [word, reason] : build.dropped) text += Utf8(word) + "\t" + reason + "\n";
    write(*report, text);
  }
  // The command reports only after the word list, the licence and any requested report have been
  // put in place, since a failed write throws.
  std::cout << out << ": " << build.words.size() << " words; " << build.dropped.size()
            << " forms of the word list of 2 to 8 letters left out\n";
  return kOk;
}

// The table is built on the first call and lives until the program ends, so the pointer main keeps
// to a row stays good. Each row holds name, summary, usage text, valued options, flags and
// function. An option that a command reads must also be listed in its row, or Args refuses it as
// unknown before the command runs.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"create-level", "build a level from typed words and append it",
       "create-level FILE (--words TEXT | --words-file PATH) [--seed N] [--new]\n"
       "  Splits the words at spaces, dots, commas and the other separators, builds the tray\n"
       "  (doubled letters first, then the distinct letters shuffled), finds the extra words in\n"
       "  the file's dictionary and appends the level. The doubled letters are printed on\n"
       "  standard output; the engine log (standard error) shows them and the check of the\n"
       "  earlier levels.\n"
       "  --seed N    draw the shuffle from seed N (reproducible); without it each run differs\n"
       "  --new       start a new level file when FILE does not exist",
       {"words", "words-file", "seed"}, {"new"}, CreateLevel},
      {"find-extra", "find the extra words of one level",
       "find-extra FILE [--level N] [--save]\n"
       "  Takes level N (default: the last) as the working level and appends every dictionary\n"
       "  word its tray spells that is not one of its words, printing the words found. Extra\n"
       "  words it already has are appended again, as the generator does.\n"
       "  --save      write the working level back into the file as level N",
       {"level"}, {"save"}, FindExtra},
      {"refresh-extra", "refresh the extra words of levels 10 onward",
       "refresh-extra FILE\n"
       "  For every level from index 9 to the last, adds the dictionary words its tray spells\n"
       "  that it does not have yet. The first nine levels are never touched.",
       {}, {}, RefreshExtra},
      {"add-words", "add the words of a text to the dictionary",
       "add-words FILE (--text TEXT | --text-file PATH | --word-list PATH) [--new]\n"
       "add-words --board-list LIST (--text TEXT | --text-file PATH)\n"
       "  Cuts the text at spaces, punctuation and parentheses, deletes every decimal digit and\n"
       "  appends each new word of two letters or more.\n"
       "  --word-list PATH   a spell-checker word list (count line, entries with /FLAGS)\n"
       "  --board-list LIST  add the words to the curated board-word list (assets/board-words.txt)\n"
       "                     instead: each must be 2 to 8 Persian letters; the list stays grouped\n"
       "                     by length and in Persian alphabetical order",
       {"text", "text-file", "word-list", "board-list"}, {"new"}, AddWords},
      {"add-letter", "add a letter with its picture to the letter table",
       "add-letter FILE --letter L (--picture NAME | --default-picture) [--new]\n"
       "  Adds a row unless the table already has the letter.\n"
       "  --default-picture  the front end's picture name, letter_XXXX",
       {"letter", "picture"}, {"default-picture", "new"}, AddLetter},
      {"add-geometry", "add a board-geometry row",
       "add-geometry FILE --letters N --max-words N --board-cell X,Y --board-spacing X,Y\n"
       "                  --word-cell X,Y --word-spacing X,Y [--new]\n"
       "  The row applies to levels whose longest word has N letters; up to ten words a row\n"
       "  with --max-words 10 or less, from eleven words a row with --max-words 11 to 20.\n"
       "  Sizes are canvas units of the 1080x1920 reference canvas.",
       {"letters", "max-words", "board-cell", "board-spacing", "word-cell", "word-spacing"}, {"new"}, AddGeometry},
      {"check", "check a level file against what the game relies on",
       "check FILE [--board-list LIST] [--pictures DIR] [--verbs TABLE] [--bonus-list LIST]\n"
       "  Trays of 3 to 8 letters, every word's letters in its tray, no extra word that is a\n"
       "  level word, word lengths as stored, at most 20 words of at most 8 letters, a geometry\n"
       "  row for every level, at most 10 geometry rows, a picture for every tray letter, a\n"
       "  board word made of the whole tray on every level, no two forms of one word (a\n"
       "  singular and its plural, two forms of a verb) on one board.\n"
       "  Prints each problem with its level index; exits with 1 when there is any.\n"
       "  --board-list LIST  also every level word that is not in the curated board-word list\n"
       "  --pictures DIR     the folder of letter pictures (NAME.png) to look for each letter's\n"
       "                     picture in; default the build's generated pictures\n"
       "  --verbs TABLE      the verbs (infinitive and present stem a line) whose forms are\n"
       "                     told apart; default the source tree's assets/verbs.txt\n"
       "  --bonus-list LIST  also every extra word that is not in this bonus dictionary\n"
       "                     (assets/bonus-words.txt) or that its rules refuse (a possessive\n"
       "                     ending, a fragment, a name ...; the rules read the source tree's\n"
       "                     bonus sources and Debian's myspell-fa word list)\n"
       "  Every level must carry its extra-word list (\"PrepositionalWords\"), empty or not.",
       {"board-list", "pictures", "verbs", "bonus-list"}, {}, Check},
      {"build-pack", "build the shipped level pack from the Persian word list",
       "build-pack [--word-list PATH] [--board-list LIST] [--out FILE] [--seed N] [--levels N] [--verbose]\n"
       "  --word-list PATH  the dictionary of extra words; default the source tree's\n"
       "                    assets/bonus-words.txt (made by build-bonus-words)\n"
       "  --board-list LIST the only words put on boards; default the source tree's\n"
       "                    assets/board-words.txt\n"
       "  --out FILE        default the source tree's assets/levels.json\n"
       "  --seed N          default 1404; the same seed and word list give the same file\n"
       "  --levels N        default 2000\n"
       "  --verbs TABLE     verbs whose forms never stand twice on one board; default the\n"
       "                    source tree's assets/verbs.txt\n"
       "  --common LIST     common words, one a line: the first levels use only these and\n"
       "                    the easier ones prefer them; default the source tree's\n"
       "                    assets/sources/fas-frequent.txt\n"
       "  --verbose         show the generator's log lines",
       {"word-list", "board-list", "out", "seed", "levels", "verbs", "common"}, {"verbose"}, BuildPackCommand},
      {"build-daily", "build the daily puzzle's set of boards (assets/daily.json)",
       "build-daily [--board-list LIST] [--bonus-list LIST] [--out FILE] [--seed N] [--days N] [--verbose]\n"
       "  Writes one board a day in the level pack's format; the game plays board D mod N on\n"
       "  day D. Trays of 6 letters, about one in four of 5; 6 to 8 board words on a tray of 6,\n"
       "  5 to 7 on a tray of 5, common words first; a whole-tray word on every board, no two\n"
       "  forms of one word on a board, no two days on the same tray letters; the extra words\n"
       "  from the bonus dictionary, as the pack's. The same seed and lists give the same file.\n"
       "  --board-list LIST the only words put on boards; default the source tree's\n"
       "                    assets/board-words.txt\n"
       "  --bonus-list LIST the bonus dictionary the extra words come from; default the\n"
       "                    source tree's assets/bonus-words.txt\n"
       "  --out FILE        default the source tree's assets/daily.json\n"
       "  --seed N          default 7070 (not the pack's)\n"
       "  --days N          default 400 (more than a year, so that years do not repeat in step)\n"
       "  --verbs TABLE     verbs whose forms never stand twice on one board; default the\n"
       "                    source tree's assets/verbs.txt\n"
       "  --common LIST     common words, one a line, which boards prefer; default the source\n"
       "                    tree's assets/sources/fas-frequent.txt\n"
       "  --verbose         show the generator's log lines",
       {"board-list", "bonus-list", "out", "seed", "days", "verbs", "common"}, {"verbose"}, BuildDailyCommand},
      {"build-crosswords", "lay the hand-written crosswords into the grid and write the crossword file",
       "build-crosswords [--source FILE] [--out FILE]\n"
       "  Reads one crossword a block (blocks apart by blank lines), a line per word, \"word | clue\"\n"
       "  (\"#\" starts a comment), lays each block's words into the 10 x 8 grid, each crossing a\n"
       "  word before it and none touching another from the side, and writes the crossword file.\n"
       "  A word that finds no place, or a clue that holds its answer (or three letters of it in a\n"
       "  row) or another answer, or is like another clue, is named with its crossword and line;\n"
       "  nothing is written then.\n"
       "  The same source always gives the same file.\n"
       "  --source FILE  default the source tree's assets/crosswords.txt\n"
       "  --out FILE     default the source tree's assets/crosswords.json",
       {"source", "out"}, {}, BuildCrosswordsCommand},
      {"build-bonus-words", "build the bonus dictionary (assets/bonus-words.txt) from its sources",
       "build-bonus-words [--word-list PATH] [--board-list LIST] [--added FILE] [--refused FILE]\n"
       "                  [--verbs TABLE] [--frequent LIST] [--out FILE] [--license FILE] [--report FILE]\n"
       "  Keeps the forms of the word list that the bonus rules take (no possessive or pronoun\n"
       "  endings, no fragments, names or Arabic-only spellings, rare forms only as everyday\n"
       "  forms of frequent words; see tools/authoring/BonusWords.h), adds every board word,\n"
       "  every hand addition and the regular forms of the table's verbs, leaves out the hand\n"
       "  refusals, and writes one word a line as the tray spells it. The same sources give\n"
       "  the same file.\n"
       "  --word-list PATH  default /usr/share/hunspell/fa_IR.dic\n"
       "  --board-list LIST default the source tree's assets/board-words.txt\n"
       "  --added FILE      default assets/bonus-words-added.txt\n"
       "  --refused FILE    default assets/bonus-words-refused.txt\n"
       "  --verbs TABLE     default assets/verbs.txt\n"
       "  --frequent LIST   default assets/sources/fas-frequent.txt\n"
       "  --out FILE        default assets/bonus-words.txt\n"
       "  --license FILE    default FILE of --out with .LICENSE for .txt\n"
       "  --report FILE     also write every word-list form of 2 to 8 letters left out, with\n"
       "                    its reason (word<TAB>reason a line)",
       {"word-list", "board-list", "added", "refused", "verbs", "frequent", "out", "license", "report"}, {},
       BuildBonusWordsCommand},
  };
  return commands;
}

// The stream is chosen by the caller: standard output when help was asked for, standard error when
// the command line was wrong.
void PrintOverview(std::ostream& out) {
  out << "usage: timask-author COMMAND [options]\n\ncommands:\n";
  for (const auto& c : Commands()) {
    std::string name = c.name;
    // Pads the name to 18 columns, so "check" gets 13 blanks. A name of 18 characters or more
    // still gets one, which also avoids a subtraction below zero in an unsigned type.
    out << "  " << name << std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') << c.summary << "\n";
  }
  out << "\n'timask-author COMMAND --help' describes a command.\n";
}
}  // namespace

int main(int argc, char** argv) {
  // The makers' tools report through the log: every line is for them.
  engine::Log::SetVerbose(true);
  // The program's own name is left out, so args[0] is the command and the rest belongs to it.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintOverview(std::cerr);
    return kUsage;
  }
  // Handled before the command lookup, because "help" is not in the table. "help check" prints
  // that command's usage; with an unknown name the loop finds nothing and the general overview
  // follows, still with exit code 0.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    if (args.size() > 1)
      for (const auto& c : Commands())
        if (args[1] == c.name) {
          std::cout << "usage: timask-author " << c.usage << "\n";
          return kOk;
        }
    PrintOverview(std::cout);
    return kOk;
  }
  const Command* command = nullptr;
  for (const auto& c : Commands())
    if (args[0] == c.name) command = &c;
  if (!command) {
    std::cerr << "timask-author: unknown command \"" << args[0] << "\"\n";
    PrintOverview(std::cerr);
    return kUsage;
  }
  // Covers both the parsing and the command itself, so UsageErrors from Args and those thrown
  // inside a command get the same treatment.
  try {
    // The command's name is dropped first, or it would be counted among the positional arguments.
    // The row's two lists decide which options are accepted.
    Args parsed(std::vector<std::string>(args.begin() + 1, args.end()), command->valued, command->flags);
    // Looked at before the command runs, so "--help" works without the file or the required
    // options.
    if (parsed.help) {
      std::cout << "usage: timask-author " << command->usage << "\n";
      return kOk;
    }
    return command->run(parsed);
  } catch (const UsageError& e) {
    // This handler must stand before the one for std::exception, which would also match a
    // UsageError and would drop the usage text and exit code 2.
    std::cerr << "timask-author " << command->name << ": " << e.what() << "\n"
              << "usage: timask-author " << command->usage << "\n";
    return kUsage;
  } catch (const std::exception& e) {
    // Failures of the work itself end here, such as a file that cannot be read or written. The
    // usage text is left out because the command line was not at fault.
    std::cerr << "timask-author " << command->name << ": " << e.what() << "\n";
    return kFailed;
  }
}
