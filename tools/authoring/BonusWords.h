#pragma once
// The bonus dictionary: every word a player may find on a tray besides the
// board words of the level, and the rules that keep it to words a player
// would call words.
//
// A form is judged in bare letters (no ZWNJ, no harakat or tanwin, أ إ as ا,
// ؤ as و, ئ as ی, آ as ا) against a context: the word list it comes from,
// the verb table, the frequency list and our hand lists. The rules, in the
// order they are applied:
//
//  1. Letters. A form written with a letter only Arabic spelling has (ي ك ة
//     ۀ ى), with hamza on the line (ء) or with a tanwin other than the
//     fathatan of اً is refused: a player cannot type it and the tray has no
//     such letter. Any other character that is not a Persian letter is
//     refused too.
//  2. Length: 2 to 8 bare letters (a tray holds 3 to 8).
//  3. The hand refusals (assets/bonus-words-refused.txt: names, places,
//     fragments, literary and office words the rules miss) are refused with
//     their reason.
//  4. The curated words are kept whatever the rules below say: the board
//     words (assets/board-words.txt) and the hand additions
//     (assets/bonus-words-added.txt).
//  5. The regular forms of the verbs of the table (assets/verbs.txt) are
//     kept as the table's "# forms:" headings allow (BonusVerbForms below):
//     infinitive, past and present persons with and without می and ن,
//     subjunctive, imperative, past participle (رفتم، رفتند، بروم، میروم،
//     برو، نرفته). A form its heading leaves out is refused (نوزم of وزیدن,
//     ندوم of دویدن, بدان of دانستن); a form of a verb under "none" (ساییدن،
//     نمودن) is kept only when it has 4 letters or more and both the word
//     list and the frequency list hold it (نمود, not نسا).
//  6. Any other form of two letters is refused: the two-letter words a
//     player types are all in the hand lists; the word list's others are
//     fragments (ین، دن).
//  7. So is any other form of three letters: the frequency list is web
//     text, and its short forms are as often names, fragments and bookish
//     words (ماد، دنا، وین، وهم، تام) as words a player types; each sits on
//     a hundred trays or more, so it is what lands in the bank most often.
//     The three-letter words a player types are hand additions.
//  8. A present form of a verb of the table without می or ب (بیند، داند،
//     رسد، گوید) is refused: it is bookish. (Those of بودن، داشتن، خواستن،
//     کردن and شدن are regular forms, rule 5.)
//  9. A present stem alone (شناس، خواه، گریز) is refused: it is the second
//     half of a compound. The stems that are words (فروش، خندان) are curated.
// 10. A form the word list treats as a word of its own is not read as a
//     base with an ending: when the list holds its plural (گوشتها،
//     دانشها) or its comparative, or at least two of its own possessive
//     forms (روشش، روشم), it skips rules 11 to 13. That keeps گوشت، دانش،
//     روش، ورزش، زمان، ساختمان، آرامش although each ends like a pronoun.
//     (Not for a form ending in ای or وی: کتابهای + م is کتابها + یم.)
// 11. Object pronouns on a verb: a verb form of the table followed by ش م
//     ت مان تان شان (زدش، دیدمش) is refused.
// 12. Possessive and personal endings on a word of the list: the word
//     followed by م ت ش مان تان شان (رودت، اردکم، کفشان); ام ات اش امان
//     اتان اشان after ه (خانه‌ام); یم یت یش یمان یتان یشان after ا or و
//     (پایم); the same after the plural ها (کتابهایم) and after ترین. A
//     silent ه joined straight to the ending (نقارهش، کوسهش, where the
//     standard is نقاره‌اش) is named as such. A base of two letters counts
//     only when it is curated or frequent (the list's others are fragments).
// 13. Forms text writes and nobody swipes, and doubled endings:
//     - the ezafe and indefinite forms of a plural (کتابهای، کتابهایی،
//       اتفاقاتی) and the ezafe ی after a vowel (ابروی، تابلوی، ادای);
//     - the indefinite ی on a noun (کتابی، جانوری), a noun being a word the
//       list gives possessive plurals (کتابهایم); a ی-word of its own (بازی،
//       زندانی) has its own family and passes rule 10;
//     - a present stem of the table with ی (سازی، رسانی، شناسی): the second
//       half of a compound, which the frequency list holds cut off at the
//       ZWNJ;
//     - ی added to a word ending in consonant ی (صندلیی, written صندلی‌ای) or
//       ه to a word ending in ه (رنجیدهه).
// 14. Frequency: a form of the word list that the frequency list holds is
//     kept. A rarer form is kept only when it is an everyday form of a
//     board word (not of a hand addition: آقاتر، حیفها): the plural in ها
//     of a noun of three letters or more (the list gives ها to abstract
//     nouns and adjectives too: ابدها، سختها; and a two-letter word's
//     plurals are mostly of mass words: نمها، شنها), the comparative or
//     superlative of an adjective (تر، ترین; not of a comparative, بهترتر;
//     the list gives them to nouns too: شارژتر، خوابترین; none of a word
//     the list gives possessives, اینتر). Everything else is refused as
//     rare: the word list's rare and doubtful entries and fragments, and
//     the ی forms no player swipes unless they are frequent (جنونی).
// 15. A plural in ان، یان or گان is taken only from the frequency list (the
//     word list's own are mostly junk: رختان، حجمان), as the plural of a
//     board word of three letters or more or of one both listed and
//     frequent (درختان، دوستان، پرندگان; not دران). Any other frequent form
//     that is not in the word list is kept only as the plural in ها or the
//     comparative of a board word: the frequency list alone brings in no
//     new word.
//
// The output holds each kept word as the tray spells it, and a word written
// with آ also with آ, as the pack's dictionary always had it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tools/authoring/WordForms.h"


namespace authoring {

// The word in bare letters as the tray spells it (spelling::BareLetters).
std::u16string TraySpelling(std::u16string_view written);
// The same, except that آ stays (spelling::BareLettersKeepingMadda).
std::u16string BonusSpelling(std::u16string_view written);

// One verb of the table, as written (آ kept): the table WordForms reads.
using BonusVerb = Verb;

// Which regular forms of a verb the bonus list takes from the table, set in
// assets/verbs.txt by a "# forms: ..." heading over the verbs it covers (up
// to the next such heading):
//  - all: every regular form (the default);
//  - no negative: a verb of the hands and body, seldom told "don't" or put
//    in a negative wish: no ن + present stem (no نچرخ، نچرخم، ندوم; نچرخید،
//    نمی‌چرخد and بچرخ stay);
//  - no imperative: a verb one does not tell anyone to do (دانستن، داشتن:
//    no بدان، ندان، بدار);
//  - third person: a verb said of rain, wind, plants and things (وزیدن،
//    باریدن، روییدن): the infinitive, the participle and the third person
//    only (وزید، می‌وزد، بوزد, no نوزم، بوز);
//  - none: a bookish or rare verb (ساییدن، نمودن) whose forms are judged as
//    any other form of the word list, so that only its frequent ones are
//    kept. It stays in the table for the pack's two-forms rule.
enum class BonusVerbForms { All, NoNegative, NoImperative, ThirdPerson, None };
// Keyed by the infinitive as the table writes it (آ kept).
using BonusVerbFormTable = std::unordered_map<std::u16string, BonusVerbForms>;
// The headings of the verb table's text; a verb under none has All. Throws
// std::runtime_error naming the line of a heading it does not know.
BonusVerbFormTable ParseVerbFormHeadings(std::string_view utf8Text);

// Every regular form of a verb of the table, in bare letters with آ kept
// (آمدم، میآید، بیا). A present stem that ends in ا takes ی before the
// person endings (آ: بیایم، بیاید) and none in the imperative (بیا); a stem
// that ends in وی or ای drops it in the imperative (گوی: بگویم، بگو). A verb
// whose infinitive is a preverb (بر در باز فرو فرا ور وا) and another verb
// of the table, with a stem that starts with the same preverb, is a
// prefixed verb (برگشتن: برگردم، برمیگردم، برنگشت). بودن has no ب in the
// subjunctive and imperative (باشم، باش); داشتن and خواستن also have a
// present without می (دارم، خواهم), and داشتن no subjunctive with ب (its
// subjunctive is داشته باشم); کردن and شدن have their subjunctive without
// ب too, as compound verbs say it (کار کنم، بزرگ شود); توانستن has no
// imperative.
// `forms` leaves out what its heading says (above).
std::vector<std::u16string> VerbFormsOf(const BonusVerb& verb, const std::vector<BonusVerb>& table,
                                        BonusVerbForms forms = BonusVerbForms::All);

// A hand refusal: the word (as written) and why it is refused.
struct RefusedWord {
  std::u16string word;
  std::string reason;
};

// Everything besides the word list that a form is judged against.
struct BonusRuleSources {
  std::vector<BonusVerb> verbs;
  BonusVerbFormTable verbForms;
  std::vector<std::u16string> frequent;
  std::vector<std::u16string> curated;  // board words: kept, and the bases of everyday forms
  // Hand additions: kept, but no base of a plural or comparative (آقاتر،
  // حیفها): they are short and function words as often as nouns.
  std::vector<std::u16string> added;
  std::vector<RefusedWord> refused;
};

class BonusRules {
 public:
  // `wordList`: the forms of the dictionary the bonus words come from.
  explicit BonusRules(const std::vector<std::u16string>& wordList, const BonusRuleSources& more = {});

  // Why `word` (written as the source writes it, or as the tray spells it)
  // is not a bonus word, or empty when it is one.
  std::string Reject(std::u16string_view word) const;

  // Every form the sources offer: the word list, the verb forms, the
  // curated words and the frequent forms, in bare letters with آ kept.
  const std::vector<std::u16string>& Candidates() const { return candidates_; }

 private:
  bool InContext(const std::u16string& bare) const { return context_.contains(bare); }
  bool OwnFamily(const std::u16string& bare) const;
  std::string Ending(const std::u16string& bare) const;
  bool EverydayFormOfKnown(const std::u16string& bare) const;
  static BonusVerbForms FormsOf(const BonusRuleSources& more, const BonusVerb& verb);

  std::unordered_set<std::u16string> listed_;    // the word list, bare
  std::unordered_set<std::u16string> context_;   // everything the sources hold, bare
  std::unordered_set<std::u16string> frequent_;  // bare
  std::unordered_set<std::u16string> curated_;    // bare: board words and hand additions
  std::unordered_set<std::u16string> formBases_;  // bare: board words
  std::unordered_set<std::u16string> verbForms_;     // bare: the forms the table keeps
  std::unordered_set<std::u16string> allVerbForms_;  // bare: every regular form of its verbs
  // bare: a regular form the verb's heading leaves out, with the heading and the verb
  std::unordered_map<std::u16string, std::pair<BonusVerbForms, std::u16string>> leftOut_;
  std::unordered_set<std::u16string> presentStems_;  // bare
  std::unordered_set<std::u16string> stemsAlone_;    // bare: the present stems
  std::unordered_set<std::u16string> barePresent_;   // bare: stem + person ending, no می or ب
  std::unordered_map<std::u16string, std::string> refused_;
  std::vector<std::u16string> candidates_;
};

// The sources of the shipped list.
struct BonusSources {
  std::vector<std::u16string> dictionary;  // fa_IR.dic's forms
  std::vector<std::u16string> board;       // assets/board-words.txt
  std::vector<std::u16string> added;       // assets/bonus-words-added.txt
  std::vector<RefusedWord> refused;        // assets/bonus-words-refused.txt
  std::vector<BonusVerb> verbs;                 // assets/verbs.txt
  BonusVerbFormTable verbForms;                 // its "# forms:" headings
  std::vector<std::u16string> frequent;    // assets/sources/fas-frequent.txt
};

struct BonusBuild {
  // Sorted in Persian order, each once.
  std::vector<std::u16string> words;
  // Every dictionary form of 2 to 8 bare letters that was left out, with
  // the reason (in dictionary order, each bare form once).
  std::vector<std::pair<std::u16string, std::string>> dropped;
};

BonusBuild BuildBonusWords(const BonusSources& sources);

// The list file: a header of "#" lines, then one word a line.
std::string BonusWordListText(const BonusBuild& build, const std::string& header);
std::vector<std::u16string> ParseBonusWordList(std::string_view utf8Text);
// Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::u16string> ReadBonusWordList(const std::string& path);

// The hand lists. Additions: one word a line, "#" starts a comment.
// Refusals: "word<TAB>reason" a line (the reason may be left out only for
// a line under a "# reason: ..." heading, which then gives it).
std::vector<std::u16string> ParseAddedWords(std::string_view utf8Text);
std::vector<RefusedWord> ParseRefusedWords(std::string_view utf8Text);
// The frequency list: one word a line, "#" starts a comment.
std::vector<std::u16string> ParseFrequentWords(std::string_view utf8Text);

// Reads the file at `path`; throws std::runtime_error naming it.
std::string ReadSourceFile(const std::string& path);

// Where the sources are; the defaults are the shipped ones under `assetDir`
// and Debian's myspell-fa.
struct BonusSourcePaths {
  std::string wordList = "/usr/share/hunspell/fa_IR.dic";
  std::string boardList, added, refused, verbs, frequent;
  static BonusSourcePaths Shipped(const std::string& assetDir);
};
// Throws std::runtime_error naming a file that cannot be read or a line
// that is wrong.
BonusSources ReadBonusSources(const BonusSourcePaths& paths);

// The rules exactly as BuildBonusWords applies them to these sources: a
// word is in the built list if and only if Reject gives it no reason. For
// `check`, on a level's extra words.
BonusRules MakeBonusRules(const BonusSources& sources);

// The shipped list file (header and words) and its licence note.
std::string BonusWordFileText(const BonusSources& sources, const BonusBuild& build);
std::string BonusLicenseText();

}  // namespace authoring
