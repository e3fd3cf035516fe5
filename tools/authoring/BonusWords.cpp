#include "tools/authoring/BonusWords.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"
#include "tools/authoring/BoardWordList.h"
#include "tools/authoring/TextLines.h"
#include "tools/authoring/WordListFile.h"

namespace authoring {
namespace {
using Text = std::u16string;
using View = std::u16string_view;

constexpr char16_t kAlefMadda = u'\u0622';
constexpr View kPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

bool IsPersianLetter(char16_t c) { return kPersianLetters.find(c) != View::npos; }

using spelling::IsMark;

// The letter a written character stands for on the tray (آ kept), 0 for a mark.
char16_t BonusLetter(char16_t c) { return c == kAlefMadda ? c : spelling::BareLetter(c); }

Text Bare(View w) { return TraySpelling(w); }

bool EndsWith(View w, View end) { return w.size() > end.size() && w.ends_with(end); }

Text Cut(View w, std::size_t n) { return Text(w.substr(0, w.size() - n)); }

std::string Utf8(View w) { return engine::ToUtf8(w); }

// The lines of a text, each without its blanks, a byte-order mark gone.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines = FileLines(text);
  for (std::string_view& line : lines) line = TrimBlanks(line);
  return lines;
}

std::string LineName(std::size_t number, std::string_view line) {
  return "line " + std::to_string(number) + " \"" + engine::Excerpt(line) + "\"";
}

// Rule 1: what is wrong with the letters of a form as written, if anything.
std::string LetterProblem(View w) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char16_t c = w[i];
    switch (c) {
      case u'\u064A': return "holds the Arabic letter \u064A (Persian writes \u06CC)";
      case u'\u0643': return "holds the Arabic letter \u0643 (Persian writes \u06A9)";
      case u'\u0629': return "holds the Arabic letter \u0629 (Persian writes \u0647 or \u062A)";
      case u'\u06C0': return "holds \u06C0, the joined ezafe a player cannot type";
      case u'\u0649': return "holds the Arabic letter \u0649 (Persian writes \u06CC)";
      case u'\u0621': return "holds \u0621, a hamza on the line that no tray has";
      case u'\u064C':
      case u'\u064D': return "holds an Arabic tanwin a player cannot type";
      case u'\u064B': {
        const bool onAlef = (i > 0 && w[i - 1] == u'\u0627') || (i + 1 < w.size() && w[i + 1] == u'\u0627');
        if (!onAlef) return "holds a tanwin off an alef, Arabic spelling";
        continue;
      }
      default: break;
    }
    if (IsMark(c)) continue;
    const char16_t b = BonusLetter(c);
    if (b != kAlefMadda && !IsPersianLetter(b)) return "holds \"" + Utf8(View(&c, 1)) + "\", which is not a Persian letter";
  }
  return {};
}

// The ب or ن that a verb form starts with, joined to a stem: بیا and نیامد
// before آ, بیفت and نینداز before ا, بایست before ای.
Text JoinPrefix(View prefix, View stem) {
  if (stem.empty()) return Text(prefix);
  if (stem.front() == kAlefMadda) return Text(prefix) + u"یا" + Text(stem.substr(1));
  if (stem.starts_with(u"ای")) return Text(prefix) + Text(stem);
  if (stem.front() == u'ا') return Text(prefix) + u"ی" + Text(stem.substr(1));
  return Text(prefix) + Text(stem);
}

constexpr View kPreverbs[] = {u"بر", u"در", u"باز", u"فرو", u"فرا", u"ور", u"وا"};
constexpr View kPossessive[] = {u"شان", u"تان", u"مان", u"ش", u"م", u"ت"};
constexpr View kPossessiveAfterHe[] = {u"اشان", u"اتان", u"امان", u"اش", u"ام", u"ات"};
constexpr View kPossessiveAfterVowel[] = {u"یشان", u"یتان", u"یمان", u"یش", u"یم", u"یت"};
}  // namespace

Text BonusSpelling(View written) { return spelling::BareLettersKeepingMadda(written); }

Text TraySpelling(View written) { return spelling::BareLetters(written); }

std::vector<Text> VerbFormsOf(const BonusVerb& verb, const std::vector<BonusVerb>& table, BonusVerbForms forms) {
  std::vector<Text> out;
  if (forms == BonusVerbForms::None) return out;
  if (verb.infinitive.size() < 3 || verb.infinitive.back() != u'ن' || verb.presentStem.empty()) return out;
  Text inf = verb.infinitive;
  Text stem = verb.presentStem;
  Text pv;
  for (View p : kPreverbs) {
    if (!View(inf).starts_with(p) || !View(stem).starts_with(p) || stem.size() <= p.size()) continue;
    const Text rest = inf.substr(p.size());
    const bool known = std::any_of(table.begin(), table.end(), [&](const BonusVerb& v) { return v.infinitive == rest; });
    if (!known) continue;
    pv = Text(p);
    inf = rest;
    stem = stem.substr(p.size());
    break;
  }
  const Text past = inf.substr(0, inf.size() - 1);
  const Text whole = verb.infinitive;
  const bool noBe = whole == u"بودن";
  const bool noImperative =
      whole == u"توانستن" || forms == BonusVerbForms::NoImperative || forms == BonusVerbForms::ThirdPerson;
  const bool thirdOnly = forms == BonusVerbForms::ThirdPerson;
  const bool noNegativePresent = forms == BonusVerbForms::NoNegative;
  // کردن and شدن: the subjunctive of a compound verb takes no ب (کار کنم،
  // بزرگ شود).
  const bool presentWithoutMi =
      whole == u"داشتن" || whole == u"خواستن" || whole == u"کردن" || whole == u"شدن";
  const bool alefEnd = stem.back() == u'ا' || stem.back() == kAlefMadda;
  // The stem the person endings go on, and the one of the imperative.
  const Text endings = alefEnd ? stem + u"ی" : stem;
  Text imperative = stem;
  if (stem.size() >= 2 && stem.back() == u'ی' && (stem[stem.size() - 2] == u'ا' || stem[stem.size() - 2] == u'و' ||
                                                  stem[stem.size() - 2] == kAlefMadda))
    imperative.pop_back();
  auto put = [&](Text form) {
    if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(std::move(form));
  };
  static constexpr View kPresent[] = {u"م", u"ی", u"د", u"یم", u"ید", u"ند"};
  static constexpr View kPast[] = {u"م", u"ی", u"", u"یم", u"ید", u"ند"};
  // The third person: the past with no ending or ند, the present with د or ند.
  auto third = [](View e) { return e.empty() || e == u"د" || e == u"ند"; };
  put(pv + past + u"ن");
  put(pv + JoinPrefix(u"ن", past) + u"ن");
  put(pv + past + u"ه");
  put(pv + JoinPrefix(u"ن", past) + u"ه");
  for (View e : kPast) {
    if (thirdOnly && !third(e)) continue;
    put(pv + past + Text(e));
    put(pv + JoinPrefix(u"ن", past) + Text(e));
    put(pv + u"می" + past + Text(e));
    put(pv + u"نمی" + past + Text(e));
  }
  for (View e : kPresent) {
    if (thirdOnly && !third(e)) continue;
    put(pv + u"می" + endings + Text(e));
    put(pv + u"نمی" + endings + Text(e));
    if (!pv.empty())
      put(pv + endings + Text(e));
    else if (noBe || presentWithoutMi)
      put(endings + Text(e));
    // داشتن's subjunctive is داشته باشم: بدارم is bookish.
    if (pv.empty() && !noBe && whole != u"داشتن") put(JoinPrefix(u"ب", endings) + Text(e));
    if (!noNegativePresent) put(pv + JoinPrefix(u"ن", endings) + Text(e));
  }
  if (!noImperative) {
    put(!pv.empty() ? pv + imperative : noBe ? imperative : JoinPrefix(u"ب", imperative));
    if (!noNegativePresent) put(pv + JoinPrefix(u"ن", imperative));
  }
  return out;
}

BonusRules::BonusRules(const std::vector<Text>& wordList, const BonusRuleSources& more) {
  std::unordered_set<Text> offered;
  auto offer = [&](View written) {
    Text s = BonusSpelling(written);
    if (!s.empty() && offered.insert(s).second) candidates_.push_back(std::move(s));
  };
  for (const Text& w : wordList) {
    Text b = Bare(w);
    context_.insert(b);
    listed_.insert(std::move(b));
    offer(w);
  }
  for (const Text& w : more.curated) {
    Text b = Bare(w);
    context_.insert(b);
    curated_.insert(b);
    formBases_.insert(std::move(b));
    offer(w);
  }
  for (const Text& w : more.added) {
    Text b = Bare(w);
    context_.insert(b);
    curated_.insert(std::move(b));
    offer(w);
  }
  for (const BonusVerb& v : more.verbs) {
    Text stem = Bare(v.presentStem);
    if (stem.size() >= 2 && (stem.back() == u'ا' || stem.back() == u'و')) stem += u'ی';  // سرا: سرایی
    presentStems_.insert(std::move(stem));
  }
  for (const BonusVerb& v : more.verbs) {
    const Text stem = Bare(v.presentStem);
    if (stem.empty()) continue;
    // The adjectives among them (خندان، لرزان، فروش) are curated.
    stemsAlone_.insert(stem);
    // The present without می or ب is the regular one only for these.
    if (v.infinitive == u"بودن" || v.infinitive == u"داشتن" || v.infinitive == u"خواستن") continue;
    const Text endings = stem.back() == u'ا' ? stem + u"ی" : stem;
    for (View e : {u"م", u"ی", u"د", u"یم", u"ید", u"ند"}) barePresent_.insert(endings + Text(e));
  }
  for (const BonusVerb& v : more.verbs) {
    const BonusVerbForms forms = FormsOf(more, v);
    for (const Text& f : VerbFormsOf(v, more.verbs, forms)) verbForms_.insert(Bare(f));
    for (const Text& f : VerbFormsOf(v, more.verbs)) {
      Text b = Bare(f);
      context_.insert(b);
      allVerbForms_.insert(b);
      if (forms != BonusVerbForms::All) leftOut_.emplace(std::move(b), std::make_pair(forms, v.infinitive));
      offer(f);
    }
  }
  for (const Text& w : more.frequent) {
    Text b = Bare(w);
    context_.insert(b);
    frequent_.insert(std::move(b));
    offer(w);
  }
  for (const RefusedWord& r : more.refused) refused_.emplace(Bare(r.word), r.reason);
}

BonusVerbForms BonusRules::FormsOf(const BonusRuleSources& more, const BonusVerb& verb) {
  const auto it = more.verbForms.find(verb.infinitive);
  return it == more.verbForms.end() ? BonusVerbForms::All : it->second;
}

bool BonusRules::OwnFamily(const Text& w) const {
  for (View end : {u"ها", u"های", u"هایی", u"تر", u"ترین"})
    if (InContext(w + Text(end))) return true;
  // کتابهای + م is کتابها + یم, not a possessive of کتابهای.
  if (w.size() >= 2 && w.back() == u'ی' && (w[w.size() - 2] == u'ا' || w[w.size() - 2] == u'و')) return false;
  int possessives = 0;
  for (View end : kPossessive)
    if (listed_.contains(w + Text(end))) ++possessives;
  return possessives >= 2;
}

// Rules 8 and 9: the ending that makes `w` a base word with a pronoun.
std::string BonusRules::Ending(const Text& w) const {
  // A base is a word of the list or a curated one; a two-letter base only
  // when curated, since the list's other two-letter forms are fragments.
  auto isBase = [&](const Text& b) {
    if (b.size() < 2) return false;
    if (curated_.contains(b)) return true;
    return listed_.contains(b) && (b.size() >= 3 || frequent_.contains(b));
  };
  auto name = [](const Text& base, View end) { return ": " + Utf8(base) + " + " + Utf8(end); };
  for (View end : kPossessive) {
    if (!EndsWith(w, end)) continue;
    const Text base = Cut(w, end.size());
    if (base.size() >= 2 && allVerbForms_.contains(base)) return "object pronoun on a verb" + name(base, end);
  }
  for (View end : kPossessive) {
    if (!EndsWith(w, end)) continue;
    const Text base = Cut(w, end.size());
    if (!isBase(base)) continue;
    if (base.back() == u'ه' && base.size() >= 2 && base[base.size() - 2] != u'ا' && base[base.size() - 2] != u'و')
      return "silent \u0647 joined straight to a pronoun ending" + name(base, end) + " (written " + Utf8(base) +
             "\u200C\u0627" + Utf8(end) + ")";
    if (EndsWith(base, u"ترین")) return "possessive ending on a superlative" + name(base, end);
    return "possessive or personal ending on a word" + name(base, end);
  }
  for (View end : kPossessiveAfterHe) {
    if (!EndsWith(w, end)) continue;
    const Text base = Cut(w, end.size());
    if (base.back() == u'ه' && isBase(base)) return "possessive ending after \u0647" + name(base, end);
  }
  for (View end : kPossessiveAfterVowel) {
    if (!EndsWith(w, end)) continue;
    const Text base = Cut(w, end.size());
    if ((base.back() == u'ا' || base.back() == u'و') && isBase(base))
      return "possessive ending after a vowel" + name(base, end);
    // کتابهایم when the list has کتاب but not کتابها.
    if (EndsWith(base, u"ها") && isBase(Cut(base, 2))) return "possessive ending on a plural" + name(base, end);
  }
  return {};
}

bool BonusRules::EverydayFormOfKnown(const Text& w) const {
  auto known = [&](const Text& b) {
    if (b.size() < 2 || refused_.contains(b)) return false;
    if (allVerbForms_.contains(b)) return false;
    if (formBases_.contains(b)) return true;
    return b.size() >= 3 && frequent_.contains(b) && listed_.contains(b);
  };
  // The word list gives adjectives comparatives and nouns possessive
  // plurals; an adjective's plural (سختها) is not an everyday form.
  // A word the list gives possessives (اینم، اینت; پدرم، پدرت) is a noun or
  // a pronoun: its comparative (اینتر) is junk.
  auto possessed = [&](const Text& b) { return listed_.contains(b + u"م") && listed_.contains(b + u"ت"); };
  auto nounLike = [&](const Text& b) { return listed_.contains(b + u"هایم") || listed_.contains(b + u"هایش"); };
  auto adjectiveOnly = [&](const Text& b) {
    return listed_.contains(b + u"ترین") && !listed_.contains(b + u"هایم") && !listed_.contains(b + u"هایش");
  };
  for (View end : {u"ترین", u"تر", u"ها", u"یان", u"ان"}) {
    if (!EndsWith(w, end)) continue;
    const Text base = Cut(w, end.size());
    if ((end == u"تر" || end == u"ترین") && (EndsWith(base, u"تر") || EndsWith(base, u"ترین"))) continue;  // بهترتر
    // The list's own ان forms are mostly junk (رختان، حجمان): a plural in
    // ان is taken only from the frequency list.
    if ((end == u"ان" || end == u"یان") && !frequent_.contains(w)) continue;
    // A two-letter base: its plurals are mostly of mass words or junk
    // (نمها، شنها، دران): the everyday ones are hand additions.
    if ((end == u"ها" || end == u"ان" || end == u"یان") && base.size() < 3) continue;
    // The list gives comparatives to nouns too (شارژتر): only a curated
    // adjective's are taken.
    if ((end == u"تر" || end == u"ترین") && (!formBases_.contains(base) || nounLike(base) || possessed(base))) continue;
    if (end == u"یان" && base.back() != u'و' && base.back() != u'ا') continue;  // دانشجویان
    if (end == u"ها" && adjectiveOnly(base)) continue;
    // Abstract and mass nouns take ها in the list too (ابدها، ذوبها): only
    // a curated noun's plural is taken.
    if (end == u"ها" && !formBases_.contains(base)) continue;
    if (known(base)) return true;
  }
  // پرندگان: the plural of a word ending in silent ه.
  if (EndsWith(w, u"گان") && frequent_.contains(w) && known(Cut(w, 3) + u"ه")) return true;
  return false;
}

std::string BonusRules::Reject(View word) const {
  if (std::string problem = LetterProblem(word); !problem.empty()) return problem;
  const Text w = Bare(word);
  if (w.size() < 2 || w.size() > 8) return "has " + std::to_string(w.size()) + " letters, not 2 to 8";
  if (auto it = refused_.find(w); it != refused_.end()) return "refused by hand: " + it->second;
  if (curated_.contains(w)) return {};
  if (verbForms_.contains(w)) return {};
  // A form the verb's heading in the table leaves out.
  if (auto it = leftOut_.find(w); it != leftOut_.end()) {
    const std::string verb = " (" + Utf8(it->second.second) + ")";
    switch (it->second.first) {
      case BonusVerbForms::None:
        if (w.size() >= 4 && listed_.contains(w) && frequent_.contains(w)) return {};
        return "a rare form of a bookish verb" + verb + ", not in both the word list and the frequency list";
      case BonusVerbForms::ThirdPerson:
        return "a first- or second-person form or an imperative of a verb said of things" + verb;
      case BonusVerbForms::NoImperative:
        return "an imperative of a verb nobody is told to do" + verb;
      case BonusVerbForms::NoNegative:
        return "a negative subjunctive or imperative nobody says" + verb;
      case BonusVerbForms::All:
        break;
    }
  }
  if (w.size() == 2) return "a two-letter form not in the hand lists (a fragment)";
  // The frequency list is web text: its short forms are as often names,
  // fragments and bookish words (ماد، دنا، وهم) as words a player types, and
  // those sit on hundreds of trays each.
  if (w.size() == 3) return "a three-letter form not in the hand lists (the frequency list keeps no short form)";
  // A stem with ی (سازی، بازی) is rule 13's to judge.
  if (barePresent_.contains(w) && !(w.back() == u'ی' && presentStems_.contains(Cut(w, 1))))
    return "a present form without می or ب, bookish (بیند، داند)";
  if (stemsAlone_.contains(w)) return "a present stem alone, the second half of a compound (" + Utf8(w) + ")";
  if (!OwnFamily(w)) {
    if (std::string ending = Ending(w); !ending.empty()) return ending;
    // The ezafe and indefinite forms of a plural (کتابهای، کتابهایی): text
    // writes them, nobody swipes them.
    for (View end : {u"هایی", u"های", u"اتی"})
      if (EndsWith(w, end)) {
        const Text base = Cut(w, end.size());
        if (base.size() >= 2 && (InContext(base) || InContext(Cut(w, 1))))
          return "ezafe or indefinite form of a plural: " + Utf8(base) + " + " + Utf8(end);
      }
    // The ezafe ی after a vowel (ابروی، تابلوی، ادای): a short word such as
    // روی or سوی is curated when it is a word of its own.
    if (w.size() >= 4 && w.back() == u'ی' && (w[w.size() - 2] == u'ا' || w[w.size() - 2] == u'و')) {
      const Text base = Cut(w, 1);
      if (listed_.contains(base) || curated_.contains(base))
        return "ezafe ی after a vowel: " + Utf8(base) + " + ی";
    }
    // The indefinite ی on a noun (کتابی، جانوری): a form of the noun no
    // player swipes. A noun is a word the list gives possessive plurals.
    if (w.back() == u'ی') {
      const Text base = Cut(w, 1);
      if (listed_.contains(base + u"هایم") || listed_.contains(base + u"هایش"))
        return "indefinite ی on a noun: " + Utf8(base) + " + ی";
    }
    // A present stem with ی: the second half of a compound (بهینه‌سازی،
    // اطلاع‌رسانی), which the frequency list holds as a word of its own.
    if (w.back() == u'ی' && presentStems_.contains(Cut(w, 1)))
      return "a present stem with ی, the second half of a compound: " + Utf8(Cut(w, 1)) + " + ی";
    // Doubled endings (rule 13).
    if (EndsWith(w, u"یی")) {
      const Text base = Cut(w, 1);
      const char16_t before = base[base.size() - 2];
      if (InContext(base) && before != u'ا' && before != u'و')
        return "\u06CC joined to a word ending in \u06CC (written " + Utf8(base) + "\u200C\u0627\u06CC)";
    }
    if (EndsWith(w, u"هه") && InContext(Cut(w, 1))) return "\u0647 added to a word ending in \u0647";
  }
  if (listed_.contains(w)) {
    if (frequent_.contains(w) || EverydayFormOfKnown(w)) return {};
    return "rare: not in the frequency list, nor an everyday form of a curated word";
  }
  if (frequent_.contains(w)) {
    if (EverydayFormOfKnown(w)) return {};
    return "frequent but not in the word list, nor an everyday form of a listed word";
  }
  return "not in the word list";
}

BonusRules MakeBonusRules(const BonusSources& sources) {
  BonusRuleSources more;
  more.verbs = sources.verbs;
  more.verbForms = sources.verbForms;
  more.frequent = sources.frequent;
  more.curated = sources.board;
  more.added = sources.added;
  more.refused = sources.refused;
  return BonusRules(sources.dictionary, more);
}

BonusBuild BuildBonusWords(const BonusSources& sources) {
  const BonusRules rules = MakeBonusRules(sources);

  std::unordered_set<Text> kept;  // bare
  std::unordered_set<Text> words;
  for (const Text& s : rules.Candidates()) {
    if (!rules.Reject(s).empty()) continue;
    const Text b = Bare(s);
    kept.insert(b);
    words.insert(s);
    words.insert(b);
  }
  BonusBuild build;
  build.words.assign(words.begin(), words.end());
  std::sort(build.words.begin(), build.words.end(), [](const Text& a, const Text& b) { return PersianLess(a, b); });

  std::unordered_set<Text> named;
  for (const Text& w : sources.dictionary) {
    const Text b = Bare(w);
    if (b.size() < 2 || b.size() > 8 || kept.contains(b) || !named.insert(b).second) continue;
    build.dropped.emplace_back(b, rules.Reject(w));
  }
  return build;
}

std::string BonusWordListText(const BonusBuild& build, const std::string& header) {
  std::string out;
  for (std::string_view line : Lines(header)) {
    out += line.empty() ? "#" : line.front() == '#' ? std::string(line) : "# " + std::string(line);
    out += '\n';
  }
  for (const Text& w : build.words) (out += Utf8(w)) += '\n';
  return out;
}

std::vector<Text> ParseBonusWordList(std::string_view utf8Text) {
  std::vector<Text> out;
  for (std::string_view line : Lines(utf8Text))
    if (!line.empty() && line.front() != '#') out.push_back(engine::FromUtf8(line));
  return out;
}

std::string ReadSourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return s.str();
}

std::vector<Text> ReadBonusWordList(const std::string& path) { return ParseBonusWordList(ReadSourceFile(path)); }

std::vector<Text> ParseAddedWords(std::string_view utf8Text) {
  std::vector<Text> out;
  std::size_t number = 0;
  for (std::string_view line : Lines(utf8Text)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    Text w = engine::FromUtf8(line);
    if (std::string problem = LetterProblem(w); !problem.empty())
      throw std::runtime_error(LineName(number, line) + " " + problem);
    const std::size_t letters = Bare(w).size();
    if (letters < 2 || letters > 8)
      throw std::runtime_error(LineName(number, line) + " has " + std::to_string(letters) + " letters, not 2 to 8");
    out.push_back(std::move(w));
  }
  return out;
}

std::vector<RefusedWord> ParseRefusedWords(std::string_view utf8Text) {
  std::vector<RefusedWord> out;
  std::string heading;
  std::size_t number = 0;
  for (std::string_view line : Lines(utf8Text)) {
    ++number;
    if (line.empty()) continue;
    if (line.front() == '#') {
      std::string_view t = line.substr(1);
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      if (t.starts_with("reason:")) {
        t.remove_prefix(7);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        heading = std::string(t);
      }
      continue;
    }
    const auto cut = line.find_first_of(" \t");
    std::string_view word = line.substr(0, cut);
    std::string_view reason = cut == std::string_view::npos ? std::string_view{} : line.substr(cut + 1);
    while (!reason.empty() && (reason.front() == ' ' || reason.front() == '\t')) reason.remove_prefix(1);
    RefusedWord r{engine::FromUtf8(word), reason.empty() ? heading : std::string(reason)};
    if (r.reason.empty())
      throw std::runtime_error(LineName(number, line) + " gives no reason (\"word<TAB>reason\", or a \"# reason:\" heading)");
    out.push_back(std::move(r));
  }
  return out;
}

BonusVerbFormTable ParseVerbFormHeadings(std::string_view utf8Text) {
  BonusVerbFormTable out;
  BonusVerbForms current = BonusVerbForms::All;
  std::size_t number = 0;
  for (std::string_view line : Lines(utf8Text)) {
    ++number;
    if (line.empty()) continue;
    if (line.front() == '#') {
      std::string_view t = line.substr(1);
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      if (!t.starts_with("forms:")) continue;
      t.remove_prefix(6);
      // What follows the name in brackets or after a colon is a note.
      t = t.substr(0, t.find_first_of("(:"));
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      if (t == "all")
        current = BonusVerbForms::All;
      else if (t == "no negative")
        current = BonusVerbForms::NoNegative;
      else if (t == "no imperative")
        current = BonusVerbForms::NoImperative;
      else if (t == "third person")
        current = BonusVerbForms::ThirdPerson;
      else if (t == "none")
        current = BonusVerbForms::None;
      else
        throw std::runtime_error(LineName(number, line) +
                                 " names no forms the table knows (all, no negative, no imperative, third person, none)");
      continue;
    }
    if (current == BonusVerbForms::All) continue;
    // The verb's line itself is ParseVerbTable's to judge.
    const auto cut = line.find_first_of(" \t");
    out[BonusSpelling(engine::FromUtf8(line.substr(0, cut)))] = current;
  }
  return out;
}

std::vector<Text> ParseFrequentWords(std::string_view utf8Text) {
  std::vector<Text> out;
  for (std::string_view line : Lines(utf8Text)) {
    if (line.empty() || line.front() == '#') continue;
    Text w = engine::FromUtf8(line);
    // The list was made from text typed on Arabic keyboards too: ي and ك are
    // the Persian ی and ک there.
    for (char16_t& c : w) {
      if (c == u'\u064A') c = u'\u06CC';
      if (c == u'\u0643') c = u'\u06A9';
    }
    out.push_back(std::move(w));
  }
  return out;
}

BonusSourcePaths BonusSourcePaths::Shipped(const std::string& assetDir) {
  BonusSourcePaths p;
  p.boardList = assetDir + "/board-words.txt";
  p.added = assetDir + "/bonus-words-added.txt";
  p.refused = assetDir + "/bonus-words-refused.txt";
  p.verbs = assetDir + "/verbs.txt";
  p.frequent = assetDir + "/sources/fas-frequent.txt";
  return p;
}

BonusSources ReadBonusSources(const BonusSourcePaths& paths) {
  auto named = [](const std::string& path, auto parse) {
    const std::string text = ReadSourceFile(path);
    try {
      return parse(text);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(path + ": " + e.what());
    }
  };
  BonusSources s;
  s.dictionary = ReadWordListFile(paths.wordList);
  s.board = ReadBoardWordList(paths.boardList);
  s.added = named(paths.added, ParseAddedWords);
  s.refused = named(paths.refused, ParseRefusedWords);
  s.verbs = named(paths.verbs, ParseVerbTable);
  s.verbForms = named(paths.verbs, ParseVerbFormHeadings);
  s.frequent = named(paths.frequent, ParseFrequentWords);
  return s;
}

std::string BonusWordFileText(const BonusSources& sources, const BonusBuild& build) {
  std::size_t byLength[9] = {};
  for (const Text& w : build.words) {
    const std::size_t n = Bare(w).size();
    if (n < 9) ++byLength[n];
  }
  std::string lengths;
  for (std::size_t n = 2; n <= 8; ++n)
    lengths += (n > 2 ? ", " : "") + std::to_string(byLength[n]) + " of " + std::to_string(n);
  std::ostringstream h;
  h << "Timask bonus words: every word a player may find on a tray besides the board\n"
       "words of the level. A swipe that spells one of these puts it into the bank.\n"
       "Made by `timask-author build-bonus-words`; do not edit this file by hand: edit\n"
       "the sources below and build it again. The same sources give the same bytes.\n"
       "\n"
       "One word a line, as the tray spells it: bare letters, no ZWNJ, no harakat or\n"
       "tanwin, hamza seats folded (أ إ as ا, ؤ as و, ئ as ی); a word written with آ\n"
       "stands twice, with آ and with ا. Sorted in Persian order. "
    << build.words.size() << " lines:\n"
    << lengths << " letters.\n"
       "\n"
       "Sources:\n"
       "- the Persian word list of Debian's myspell-fa (/usr/share/hunspell/fa_IR.dic,\n"
       "  GPL-2.0-or-later), " << sources.dictionary.size() << " forms, filtered by the rules below;\n"
       "- every curated board word (assets/board-words.txt), " << sources.board.size() << " words;\n"
       "- our hand additions (assets/bonus-words-added.txt), " << sources.added.size() << " words: numbers,\n"
       "  the short words a player types first, everyday words the word list lacks;\n"
       "- the regular forms of the verbs of assets/verbs.txt (" << sources.verbs.size() << " verbs), as its\n"
       "  \"# forms:\" headings allow (all; no negative; no imperative; third person; none);\n"
       "- our hand refusals (assets/bonus-words-refused.txt), " << sources.refused.size() << " words: names,\n"
       "  places, junk the rules miss, each with its reason;\n"
       "- the frequency list assets/sources/fas-frequent.txt (Debian's tesseract-ocr-fas,\n"
       "  Apache-2.0), " << sources.frequent.size() << " words, which only tells everyday forms from rare ones.\n"
       "\n"
       "Rules (in full at the top of tools/authoring/BonusWords.h):\n"
       "- refused: Arabic-only letters and spellings (ي ك ة ۀ ى ء, tanwin other than اً);\n"
       "- refused: hand refusals; kept: board words, hand additions, verb-table forms\n"
       "  (refused: the forms a verb's heading leaves out, نوزم، ندوم، بدان; kept from a\n"
       "  bookish verb: only its forms both lists hold);\n"
       "- refused: any other form of two or three letters (the frequency list is web text:\n"
       "  its short forms are as often names, fragments and bookish words, ماد، وین، وهم;\n"
       "  the short words a player types are hand additions);\n"
       "- refused: a present form without می or ب (بیند، داند) and a present stem alone\n"
       "  (شناس، خواه);\n"
       "- refused: object pronouns on verbs (زدش، دیدمش), possessive and personal\n"
       "  endings on words (رودت، اردکم، کفشان، کتابهایم، خانه‌اش), a silent ه joined\n"
       "  straight to the ending (نقارهش), doubled endings (صندلیی، رنجیدهه); a form\n"
       "  the word list treats as a word of its own (its plural or comparative, or two\n"
       "  of its own possessives, are listed) is not read so: گوشت، دانش، روش، زمان;\n"
       "- kept: a form of the frequency list, or a plural or comparative of a board word\n"
       "  (a plural in ها of one of three letters or more); refused as rare: every\n"
       "  other form.\n"
       "\n"
       "Rebuild: timask-author build-bonus-words (defaults: the sources above, written\n"
       "to assets/bonus-words.txt and assets/bonus-words.LICENSE).\n";
  return BonusWordListText(build, h.str());
}

std::string BonusLicenseText() {
  return "assets/bonus-words.txt: the Timask bonus-word list\n"
         "\n"
         "The list is made by timask-author build-bonus-words from these sources:\n"
         "\n"
         "- Debian's myspell-fa, /usr/share/hunspell/fa_IR.dic: Copyright 2004 Gostareh\n"
         "  Negar Co., 2006 Alan Baghumian, 2006 Rouzbeh Pournader and Sharif FarsiWeb,\n"
         "  2007 Mohammad Sadegh Shirazi and Laszlo Nemeth; GNU General Public License,\n"
         "  version 2 or later. The list holds forms of that word list and is a work\n"
         "  based on it.\n"
         "- assets/sources/fas-frequent.txt, the word list of Debian's tesseract-ocr-fas:\n"
         "  Copyright 1988-1995 Hewlett Packard Company, 2006-2022 Google Inc.; Apache\n"
         "  License 2.0 (see assets/sources/fas-frequent.LICENSE). It decides which forms\n"
         "  are kept, and its own frequent forms are kept when they are everyday forms\n"
         "  of listed words.\n"
         "- Our own lists, written by the makers of Timask: assets/board-words.txt,\n"
         "  assets/bonus-words-added.txt, assets/bonus-words-refused.txt and\n"
         "  assets/verbs.txt, and the rules of tools/authoring/BonusWords.h.\n"
         "\n"
         "The list as a whole is distributed under the GNU General Public License,\n"
         "version 2 or later, as the level pack built with it (assets/levels.json).\n"
         "The Apache-2.0 words in it may also be used under that licence.\n";
}

}  // namespace authoring
