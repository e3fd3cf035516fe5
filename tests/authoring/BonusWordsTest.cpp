// The bonus dictionary: which forms a player may bank, and the list built
// from its sources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Utf.h"
#include "tests/support/TempDir.h"
#include "tools/authoring/BoardWordList.h"
#include "tools/authoring/BonusWords.h"

namespace authoring {
namespace {
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Lets the tables below hold plain UTF-8 literals, which a failing check can print as they are,
// while the rules are asked in UTF-16.
std::u16string U(const std::string& s) { return engine::FromUtf8(s); }

std::vector<std::u16string> Words(const std::string& spaced) {
  std::vector<std::u16string> out;
  std::istringstream in(spaced);
  std::string w;
  while (in >> w) out.push_back(U(w));
  return out;
}

// Each entry is an infinitive with its present stem. برگشتن stands beside the simple verb گشتن,
// and the case برنگشتم has no other source than this table to be kept by.
const std::vector<BonusVerb> kVerbs = {
    {u"رفتن", u"رو"}, {u"زدن", u"زن"}, {u"دیدن", u"بین"}, {u"ساختن", u"ساز"}, {u"آمدن", u"آ"}, {u"گشتن", u"گرد"},
    {u"برگشتن", u"برگرد"}, {u"شناختن", u"شناس"}};

// One word and the sources it is judged against. The reason is compared as a prefix, so a row may
// stop before the details. The heading test further down reuses the type for its word and reason
// alone and leaves the three source columns empty.
struct Case {
  const char* word;
  const char* list;      // the word list (the context)
  const char* frequent;  // the frequency list
  const char* curated;   // board words and hand additions
  const char* reason;    // how the reason starts; "" when kept
};

// One row per rule, and the real words that merely end like a pronoun.
const Case kCases[] = {
    // Possessive and personal endings on words of the list.
    {"رودت", "رود رودت", "رود رودت", "", "possessive or personal ending on a word: رود + ت"},
    {"اردکم", "اردک اردکم", "", "", "possessive or personal ending on a word: اردک + م"},
    {"کفشان", "کف کفش کفشان", "کف", "", "possessive or personal ending on a word: کف + شان"},
    {"یادش", "یاد یادش", "یاد یادش", "", "possessive or personal ending on a word: یاد + ش"},
    {"کوهم", "کوه کوهم", "کوهم", "", "possessive or personal ending on a word: کوه + م"},
    {"خانه‌اش", "خانه", "", "", "possessive ending after ه: خانه + اش"},
    {"پایم", "پایم", "پایم", "پا", "possessive ending after a vowel: پا + یم"},
    {"کتابهایم", "کتاب کتابهایم", "", "", "possessive ending on a plural"},
    {"بدترینم", "بدترین بدترینم", "", "", "possessive ending on a superlative"},
    {"نقارهش", "نقاره نقارهش", "", "", "silent ه joined straight to a pronoun ending: نقاره + ش"},
    {"کوسهش", "کوسه کوسهش", "", "", "silent ه joined straight to a pronoun ending"},
    // Object pronouns on verbs.
    {"بزنش", "بزنش", "بزنش", "", "object pronoun on a verb: بزن + ش"},
    {"دیدمش", "دیدمش", "", "", "object pronoun on a verb: دیدم + ش"},
    // Verb forms are verbs, whatever they end in.
    {"رفتم", "رفت رفتم", "", "", ""},
    {"رفتند", "", "", "", ""},
    {"بروم", "", "", "", ""},
    {"می‌روم", "", "", "", ""},
    {"بیا", "", "", "", ""},
    {"برنگشتم", "", "", "", ""},
    // Real words that end like a pronoun: the list treats them as words.
    {"گوشت", "گوش گوشت گوشتها", "گوش گوشت", "", ""},
    {"دانش", "دان دانش دانشها", "دانش", "", ""},
    {"نرمش", "نرم نرمش نرمشش نرمشم", "نرمش", "نرم", ""},
    {"ورزش", "ورز ورزش ورزشها", "ورزش", "", ""},
    {"زمان", "زمان زمانها", "زمان", "", ""},
    {"ساختمان", "ساختمان ساختمانها", "ساختمان", "", ""},
    {"آرامش", "آرام آرامش آرامشها", "آرامش", "", ""},
    // ... and a curated word is kept whatever it looks like.
    {"خانم", "خان خانم", "", "خانم", ""},
    // Arabic-only letters and spellings.
    {"علي", "علي", "علي", "", "holds the Arabic letter ي"},
    {"كتاب", "", "", "", "holds the Arabic letter ك"},
    {"مدرسة", "", "", "", "holds the Arabic letter ة"},
    {"خانۀ", "", "", "", "holds ۀ"},
    {"حتى", "حتى", "حتى", "", "holds the Arabic letter ى"},
    {"جزء", "جزء", "جزء", "", "holds ء"},
    {"کتابٌ", "", "", "", "holds an Arabic tanwin"},
    {"لطفاً", "", "لطفا", "لطفاً", ""},
    {"تأثیر", "تأثیر", "تاثیر", "", ""},
    {"abc", "abc", "abc", "", "holds \"a\", which is not a Persian letter"},
    // Fragments, doubled endings, ezafe and indefinite forms.
    {"ین", "ین", "ین", "", "a two-letter form not in the hand lists"},
    {"منانی", "منان منانی منانهایم", "", "", "indefinite ی on a noun: منان + ی"},
    {"رنجیدهه", "رنجیده رنجیدهه", "", "", "ه added to a word ending in ه"},
    {"صندلیی", "صندلی صندلیی", "", "", "ی joined to a word ending in ی"},
    {"کتابهای", "کتاب کتابها کتابهای", "کتابهای", "", "ezafe or indefinite form of a plural"},
    {"ابروی", "ابرو ابروی", "ابروی", "", "ezafe ی after a vowel: ابرو + ی"},
    {"سازی", "سازی", "سازی", "", "a present stem with ی"},
    // Frequency: a rare form only as an everyday form of a curated word.
    {"کتابها", "کتاب کتابها", "", "کتاب", ""},
    {"ابدها", "ابد ابدها", "ابد", "", "rare"},
    {"قشنگتر", "قشنگ قشنگتر قشنگترین", "", "قشنگ", ""},
    {"شارژتر", "شارژ شارژتر", "شارژ", "", "rare"},
    {"خرزهره", "خرزهره", "", "", "rare"},
    {"درختان", "درخت", "درختان", "درخت", ""},
    {"حجمان", "حجم حجمان", "حجم", "", "rare"},
    {"آرمین", "", "آرمین", "", "frequent but not in the word list"},
    {"کاغذ", "", "", "", "not in the word list"},
    // Short forms: only the hand lists and the verb table keep them.
    {"وهم", "وهم", "وهم", "", "a three-letter form not in the hand lists"},
    {"میز", "", "", "میز", ""},
    {"زدم", "", "", "", ""},
    // The present without می or ب, a stem alone: bookish, a compound's half.
    {"بیند", "بیند", "بیند", "", "a present form without می or ب"},
    {"زنند", "زنند", "زنند", "", "a present form without می or ب"},
    {"شناس", "شناس", "شناس", "", "a present stem alone"},
    {"شناس", "", "", "شناس", ""},
    // A two-letter word's plurals are not everyday forms by themselves.
    {"نمها", "نم نمها", "", "نم", "rare"},
    {"دران", "در", "دران", "در", "frequent but not in the word list"},
    {"زنان", "", "", "زنان", ""},
    // Hand refusals, length.
    {"بانه", "بانه", "بانه", "", "refused by hand: a name of a place"},
    {"اسباب‌بازیها", "اسباب‌بازیها", "اسباب‌بازیها", "", "has 11 letters, not 2 to 8"},
};

// Judges each row against rules built from that row's sources only, so a word listed in one row
// cannot help another. Pairs of rows show what tips a decision: رودت and گوشت are both listed and
// frequent, as are رود and گوش, but only گوشت has its plural گوشتها in the list, and only it is
// kept. شناس is refused as a present stem when listed and frequent, and kept when curated.
TEST(BonusRules, KeepOrRefuseEachFormWithItsReason) {
  for (const Case& c : kCases) {
    BonusRuleSources more;
    // The verb table is the same for all rows. A kept row with three empty source columns, such as
    // رفتند or زدم, therefore rests on this table.
    more.verbs = kVerbs;
    more.frequent = Words(c.frequent);
    more.curated = Words(c.curated);
    // The refusal is present in every row but concerns only بانه, whose row has it both listed and
    // frequent: a refusal by hand must win over both.
    more.refused = {{u"بانه", "a name of a place"}};
    const BonusRules rules(Words(c.list), more);
    const std::string reason = rules.Reject(U(c.word));
    // A kept word needs an equality check of its own. Every string starts with "", so the prefix
    // match would also pass when the word was refused.
    if (std::string(c.reason).empty())
      EXPECT_EQ(reason, "") << c.word;
    else
      EXPECT_THAT(reason, StartsWith(c.reason)) << c.word;
  }
}

// The same base word comes in once as a hand addition and once as a board word, with an unchanged
// word list. Only the source differs, so the differing verdict on آقاها shows that the rules keep
// the two sources apart.
TEST(BonusRules, AHandAdditionIsKeptButIsNoBaseOfPluralsOrComparatives) {
  // آقا is short and a title: آقاتر and آقاها are junk the word list holds.
  const auto list = Words("آقا آقاتر آقاها");
  BonusRuleSources added;
  // Nothing here is curated or frequent, so the derived forms have only their place in the word
  // list to speak for them, and that must not be enough.
  added.added = {u"آقا"};
  const BonusRules byHand(list, added);
  EXPECT_EQ(byHand.Reject(u"آقا"), "");
  for (const char16_t* w : {u"آقاتر", u"آقاها"}) EXPECT_THAT(byHand.Reject(w), StartsWith("rare")) << engine::ToUtf8(w);
  // A board word is a noun or adjective a player knows: its plural counts.
  BonusRuleSources board;
  // With آقا curated, the listed plural passes although it is not frequent, just as کتابها does in
  // the table of cases when کتاب is curated.
  board.curated = {u"آقا"};
  EXPECT_EQ(BonusRules(list, board).Reject(u"آقاها"), "");
}

// A heading governs the verbs below it until the next heading. رفتن stands above the first one and
// keeps its negative نروم, and زدن keeps نزن because "all" ends the "none" that governs نمودن.
TEST(BonusRules, TheVerbTableHeadingsSayWhichFormsCount) {
  const std::string table =
      "رفتن\tرو\n"
      "# forms: no negative (verbs of the hands)\n"
      "دویدن\tدو\n"
      "# forms: no imperative\n"
      "دانستن\tدان\n"
      "# forms: third person (wind and rain)\n"
      "وزیدن\tوز\n"
      "# forms: none\n"
      "نمودن\tنما\n"
      "# forms: all\n"
      "زدن\tزن\n";
  BonusRuleSources more;
  // The same text is parsed twice, once for the verbs and once for the headings. The verb parser
  // must pass over the heading lines as comments, and the heading parser must follow the verbs
  // between them.
  more.verbs = ParseVerbTable(table);
  more.verbForms = ParseVerbFormHeadings(table);
  // Of the forms of نمودن in the word list, only نمود is also frequent. It is kept while نمودم and
  // ننما are refused, so frequency can still save a form of a verb under "none".
  more.frequent = Words("نمود");
  const BonusRules rules(Words("نمود نمودم ننما"), more);
  // One set of rules serves all these rows, unlike the table of cases above, so their source
  // columns stay empty and are not read. Where a reason ends in brackets, it must name the
  // infinitive of the verb that caused the refusal.
  const Case rows[] = {
      {"نروم", "", "", "", ""},
      {"نزن", "", "", "", ""},
      {"بدوم", "", "", "", ""},
      {"ندوید", "", "", "", ""},  // the negative past stays
      {"نمیدوم", "", "", "", ""},
      {"ندوم", "", "", "", "a negative subjunctive or imperative nobody says (دویدن)"},
      {"ندو", "", "", "", "a negative subjunctive or imperative"},
      {"میدانم", "", "", "", ""},
      {"بدانم", "", "", "", ""},
      {"بدان", "", "", "", "an imperative of a verb nobody is told to do (دانستن)"},
      {"وزید", "", "", "", ""},
      {"میوزد", "", "", "", ""},
      {"بوزند", "", "", "", ""},
      {"نوزم", "", "", "", "a first- or second-person form or an imperative of a verb said of things (وزیدن)"},
      {"بوز", "", "", "", "a first- or second-person form or an imperative"},
      {"نمود", "", "", "", ""},
      {"نمودم", "", "", "", "a rare form of a bookish verb (نمودن)"},
      {"ننما", "", "", "", "a rare form of a bookish verb"},
  };
  for (const Case& c : rows) {
    const std::string reason = rules.Reject(U(c.word));
    if (std::string(c.reason).empty())
      EXPECT_EQ(reason, "") << c.word;
    else
      EXPECT_THAT(reason, StartsWith(c.reason)) << c.word;
  }
  try {
    ParseVerbFormHeadings("رفتن\tرو\n# forms: sometimes\nزدن\tزن\n");
    ADD_FAILURE() << "an unknown heading was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 2"));
  }
}

// The curated words are written with آ and with a ZWNJ, and the words asked about have neither.
// The word list is empty, so they can be kept only if the rules find the written form behind the
// tray's spelling.
TEST(BonusRules, JudgeATraySpellingAsItsWrittenForm) {
  // check reads a level's extras as the tray spells them.
  BonusRuleSources more;
  more.curated = {u"آسمان", u"بی‌قرار"};
  const BonusRules rules({}, more);
  EXPECT_EQ(rules.Reject(u"اسمان"), "");
  EXPECT_EQ(rules.Reject(u"بیقرار"), "");
}

bool HasForm(const std::vector<std::u16string>& forms, const char* form) {
  return std::find(forms.begin(), forms.end(), U(form)) != forms.end();
}

// Checks the generated forms directly, without the refusal rules. Each row lists forms that must
// appear and near misses that must not, such as بافتم beside بیفتم. The lists are samples: a form
// in neither of them is not checked.
TEST(VerbForms, RegularFormsOfEachKindOfStem) {
  struct Row {
    BonusVerb verb;
    std::vector<const char*> has, lacks;
    // Rows that leave this out ask for the full set of forms. The restricted rows mirror the
    // headings of the verb table.
    BonusVerbForms forms = BonusVerbForms::All;
  };
  // The simple verbs behind the two compounds in the rows. With them known, بر has to stay in
  // front of می and ن, as in برمیگردم and برنگشت, and forms such as میبرگردم and نبرگشت must not
  // arise.
  const std::vector<BonusVerb> table = {{u"گشتن", u"گرد"}, {u"آمدن", u"آ"}};
  // The rows vary in how stem and prefix meet. After ب, افت trades its alef for ی, giving بیفتم,
  // but ایست keeps it, giving بایستم. آ takes ی before an ending, as in میآیم, and گوی loses its ی
  // in بگو. The present without a prefix is expected for باش, دار, کن and شو, while روم is ruled
  // out. Prefixed forms are expected without a ZWNJ.
  const Row rows[] = {
      {{u"رفتن", u"رو"},
       {"رفتن", "نرفتن", "رفتم", "رفت", "رفتند", "نرفتم", "میرفتم", "نمیرفتیم", "میروم", "میرود", "نمیروند", "بروم",
        "بروید", "نروم", "برو", "نرو", "رفته", "نرفته"},
       {"روم", "رو", "بروش"}},
      {{u"آمدن", u"آ"}, {"آمدم", "نیامد", "میآمد", "میآیم", "میآید", "بیایم", "بیاید", "بیا", "نیا", "نیامده"}, {"بآ", "بیام"}},
      {{u"افتادن", u"افت"}, {"افتادم", "نیفتاد", "میافتم", "بیفتم", "بیفت", "نیفت"}, {"بافتم"}},
      {{u"انداختن", u"انداز"}, {"بیندازم", "نینداخت", "میاندازد"}, {}},
      {{u"ایستادن", u"ایست"}, {"بایستم", "نایستاد", "میایستند", "بایست"}, {"بیستم"}},
      {{u"گفتن", u"گوی"}, {"بگویم", "میگوید", "بگو", "نگو", "گفتند"}, {"بگوی"}},
      {{u"فرمودن", u"فرما"}, {"بفرمایید", "میفرماید", "بفرما"}, {"بفرماد"}},
      {{u"بودن", u"باش"}, {"بودم", "نبود", "باشم", "باشند", "نباشد", "باش", "نباش"}, {"بباشم", "بباش"}},
      {{u"داشتن", u"دار"}, {"دارم", "ندارد", "داشتم", "میداشت"}, {"بدارم", "بدارد"}},
      {{u"کردن", u"کن"}, {"کنم", "کند", "بکنم", "نکنید", "میکند", "کردم"}, {}},
      {{u"شدن", u"شو"}, {"شوم", "شود", "بشود", "نشوند", "شدند"}, {}},
      {{u"وزیدن", u"وز"},
       {"وزیدن", "وزید", "وزیدند", "نوزید", "میوزد", "نمیوزند", "بوزد", "نوزد", "وزیده"},
       {"وزیدم", "وزیدی", "میوزم", "بوزیم", "بوز", "نوز"},
       BonusVerbForms::ThirdPerson},
      {{u"دویدن", u"دو"}, {"دویدم", "ندویدم", "میدوم", "نمیدوی", "بدوم", "بدو"}, {"ندوم", "ندوی", "ندو"},
       BonusVerbForms::NoNegative},
      {{u"دانستن", u"دان"}, {"دانستم", "میدانی", "بدانم"}, {"بدان", "ندان"}, BonusVerbForms::NoImperative},
      {{u"نمودن", u"نما"}, {}, {"نمود", "بنما"}, BonusVerbForms::None},
      {{u"توانستن", u"توان"}, {"میتوانم", "بتوانم", "نتوانست"}, {"بتوان"}},
      {{u"برگشتن", u"برگرد"}, {"برگشتم", "برنگشت", "برمیگردم", "برنمیگردد", "برگردم", "برگرد", "برنگرد", "برگشته"},
       {"ببرگردم", "نبرگشت", "میبرگردم"}},
      {{u"برآمدن", u"برآ"}, {"برآمد", "برنیامد", "برمیآید", "برآیم"}, {}},
  };
  for (const Row& r : rows) {
    const auto forms = VerbFormsOf(r.verb, table, r.forms);
    // One row checks many forms in a loop, so the message carries both the infinitive and the
    // form; the line number alone would not tell which one failed.
    for (const char* f : r.has) EXPECT_TRUE(HasForm(forms, f)) << engine::ToUtf8(r.verb.infinitive) << ": " << f;
    for (const char* f : r.lacks) EXPECT_FALSE(HasForm(forms, f)) << engine::ToUtf8(r.verb.infinitive) << ": " << f;
  }
}

// Feeds each hand-list parser small texts. Mistakes must throw and not be skipped, so that a slip
// in a hand edit stops the build.
TEST(BonusSourceFiles, ReadTheHandListsAndNameTheLineOfAMistake) {
  EXPECT_THAT(ParseAddedWords("# numbers\nیک\n\nسی‌ام\nلطفاً\n"), ElementsAre(u"یک", u"سی‌ام", u"لطفاً"));
  try {
    ParseAddedWords("# c\nعلي\n");
    ADD_FAILURE() << "an Arabic yeh was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 2"));
    EXPECT_THAT(e.what(), HasSubstr("Arabic letter"));
  }
  EXPECT_THROW(ParseAddedWords("ب\n"), std::runtime_error);

  // A reason heading covers the words below it, and a word may bring its own after a tab. So بانه
  // takes the heading's reason, تهران has "refused" in place of it, and ینم takes the next
  // heading's.
  const auto refused = ParseRefusedWords("# reason: a name of a place\nبانه\nتهران\trefused\n# reason: junk\nینم\n");
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0].reason, "a name of a place");
  EXPECT_EQ(refused[1].reason, "refused");
  EXPECT_EQ(refused[2].reason, "junk");
  try {
    ParseRefusedWords("بانه\n");
    ADD_FAILURE() << "a refusal without a reason was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 1"));
  }

  // Infinitive and stem may be separated by a tab or by a space; both lines must be read.
  const auto verbs = ParseVerbTable("# verbs\nآمدن\tآ\nرفتن رو\n");
  ASSERT_EQ(verbs.size(), 2u);
  EXPECT_EQ(verbs[0].infinitive, u"آمدن");
  EXPECT_EQ(verbs[0].presentStem, u"آ");
  // Three malformed lines: a first word without the infinitive's final ن, a missing present stem,
  // and a third field.
  EXPECT_THROW(ParseVerbTable("رفت\tرو\n"), std::runtime_error);
  EXPECT_THROW(ParseVerbTable("رفتن\n"), std::runtime_error);
  EXPECT_THROW(ParseVerbTable("رفتن\tرو\tبرو\n"), std::runtime_error);

  // The frequency list is treated more gently than the hand lists. Arabic yeh and kaf are turned
  // into their Persian letters here, where ParseAddedWords throws.
  EXPECT_THAT(ParseFrequentWords("آبي\nكتاب\n"), ElementsAre(u"آبی", u"کتاب"));
}

BonusSources SmallSources() {
  BonusSources s;
  s.dictionary = Words("آسمان آسمانت رود رودت گوش گوشت گوشتها کتاب کتابها کتابهای ین بانه خرزهره منانی علي");
  s.board = Words("آسمان رود گوش کتاب");
  s.added = Words("یک سی‌ام");
  s.refused = {{u"بانه", "a name of a place"}};
  s.verbs = {{u"رفتن", u"رو"}};
  s.frequent = Words("گوشت بانه");
  return s;
}

TEST(BuildBonusWords, KeepsTheTrustedFormsInTrayLetters) {
  const BonusBuild build = BuildBonusWords(SmallSources());
  auto has = [&](const char* w) { return HasForm(build.words, w); };
  for (const char* w : {"آسمان", "اسمان", "رود", "گوش", "گوشت", "کتاب", "کتابها", "یک", "سیام", "رفتم", "میروم", "برو"})
    EXPECT_TRUE(has(w)) << w;
  for (const char* w : {"آسمانت", "اسمانت", "رودت", "کتابهای", "ین", "بانه", "خرزهره", "منانی", "علي", "سی‌ام"})
    EXPECT_FALSE(has(w)) << w;
  EXPECT_TRUE(std::is_sorted(build.words.begin(), build.words.end(),
                             [](const auto& a, const auto& b) { return PersianLess(a, b); }));
  // Looking at neighbours is enough to rule out duplicates, because the order checked just above
  // puts equal words next to each other.
  EXPECT_EQ(std::adjacent_find(build.words.begin(), build.words.end()), build.words.end());

  std::vector<std::string> dropped;
  // Ten characters keep the kind of refusal and cut off the details: "possessive" is exactly ten
  // long, and so is "rare: not ".
  for (const auto& [w, reason] : build.dropped) dropped.push_back(engine::ToUtf8(w) + ": " + reason.substr(0, 10));
  EXPECT_THAT(dropped, Contains("اسمانت: possessive"));
  EXPECT_THAT(dropped, Contains("بانه: refused by"));
  EXPECT_THAT(dropped, Contains("خرزهره: rare: not "));
  EXPECT_THAT(dropped, Contains("علي: holds the "));
  EXPECT_THAT(dropped, Not(Contains(StartsWith("گوشت:"))));
  EXPECT_THAT(dropped, Contains("گوشتها: rare: not "));  // گوشت is frequent, not curated
}

// Reversing the dictionary must change neither the word file's text nor its header, so the order
// of the source lines cannot cause differences in the shipped file.
TEST(BuildBonusWords, TheSameSourcesGiveTheSameFile) {
  const BonusSources sources = SmallSources();
  const std::string a = BonusWordFileText(sources, BuildBonusWords(sources));
  BonusSources shuffled = sources;
  std::reverse(shuffled.dictionary.begin(), shuffled.dictionary.end());
  const std::string b = BonusWordFileText(shuffled, BuildBonusWords(shuffled));
  EXPECT_EQ(a, b);
  // The header is comment lines; the reader gives back the words alone.
  EXPECT_EQ(ParseBonusWordList(a), BuildBonusWords(sources).words);
}

// Reads in binary so that a comparison is byte for byte, line ends included. A file that cannot be
// opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the real command into a temporary directory and compares its two output files with the
// shipped ones. It fails when a source or a rule has changed and the assets were not built again.
TEST(BuildBonusWords, TheShippedListIsWhatTheCommandMakes) {
  if (!std::filesystem::exists("/usr/share/hunspell/fa_IR.dic")) GTEST_SKIP() << "myspell-fa is not installed";
  const testsupport::TempDir dir;
  const std::string out = (dir.path() / "bonus-words.txt").string();
  // The error stream is joined to the output so that the pipe carries both, and a failing run can
  // show its own message.
  const std::string command = std::string(TIMASK_BINARY_DIR) +
                              "/app/timask-author/timask-author build-bonus-words --out " + out + " 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string said;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) said.append(buffer, n);
  // The pipe has been read to its end by now, so the command cannot be stuck on a full pipe while
  // pclose waits. The result is a wait status, not an exit code, hence the macros: a command
  // killed by a signal fails the check too.
  const int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  const std::string assets = std::string(TIMASK_SOURCE_DIR) + "/assets/";
  // Compared as a plain truth value so that a mismatch prints the short message below and not the
  // text of both word lists.
  EXPECT_TRUE(Read(out) == Read(assets + "bonus-words.txt"))
      << "assets/bonus-words.txt is not what timask-author build-bonus-words makes of its sources";
  EXPECT_EQ(Read(dir.path() / "bonus-words.LICENSE"), Read(assets + "bonus-words.LICENSE"));
}

}  // namespace
}  // namespace authoring
