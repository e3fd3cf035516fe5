#include "tools/authoring/WordForms.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"

namespace authoring {
namespace {
using Text = std::u16string;

constexpr std::u16string_view kPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

bool EndsWith(std::u16string_view w, std::u16string_view s) { return w.size() > s.size() && w.ends_with(s); }

// The last letter of a past stem: زد، رفت، خورد، دید.
bool PastStemEnd(char16_t c) { return c == u'د' || c == u'ت'; }

// Arabic plurals an everyday reader meets beside their singular, and two
// words of one Arabic root that read as one word twice.
constexpr std::pair<std::u16string_view, std::u16string_view> kOneWord[] = {
    {u"حقوق", u"حق"},   {u"اداب", u"ادب"},   {u"اخبار", u"خبر"}, {u"علوم", u"علم"},  {u"اسباب", u"سبب"},
    {u"اصول", u"اصل"},  {u"احوال", u"حال"},  {u"مشرق", u"شرق"},  {u"مغرب", u"غرب"},  {u"اشعار", u"شعر"},
    {u"افکار", u"فکر"}, {u"اعضا", u"عضو"},   {u"اشخاص", u"شخص"}, {u"کتب", u"کتاب"},  {u"دروس", u"درس"},
    {u"اوقات", u"وقت"}, {u"اخلاق", u"خلق"},  {u"اسرار", u"سر"},  {u"الوان", u"لون"}, {u"اطراف", u"طرف"},
    {u"اقوام", u"قوم"}, {u"امور", u"امر"},   {u"انواع", u"نوع"}, {u"اجداد", u"جد"},  {u"اموال", u"مال"},
    {u"حروف", u"حرف"},  {u"شهدا", u"شهید"},  {u"علما", u"عالم"}, {u"مراکز", u"مرکز"}, {u"منازل", u"منزل"},
    {u"مدارس", u"مدرسه"}, {u"مساجد", u"مسجد"}, {u"اعداد", u"عدد"}, {u"ارقام", u"رقم"}, {u"اجسام", u"جسم"},
    // A word and one made of it that a reader takes for the same word again.
    {u"طولانی", u"طول"}, {u"باشکوه", u"شکوه"}, {u"شلوارک", u"شلوار"}, {u"دوشنبه", u"شنبه"}};

// The numbers whose ordinals (یازدهم، یازدهمین) are the number again.
constexpr std::u16string_view kNumbers[] = {
    u"یک",   u"دو",    u"سه",    u"چهار",  u"پنج",   u"شش",   u"هفت",   u"هشت",  u"نه",    u"ده",
    u"یازده", u"دوازده", u"سیزده", u"چهارده", u"پانزده", u"شانزده", u"هفده", u"هجده", u"نوزده", u"بیست",
    u"سی",   u"چهل",   u"پنجاه", u"شصت",   u"هفتاد", u"هشتاد", u"نود",   u"صد",   u"هزار"};

bool IsNumber(std::u16string_view w) {
  return std::find(std::begin(kNumbers), std::end(kNumbers), w) != std::end(kNumbers);
}

void Add(std::vector<Text>& out, std::u16string_view w) {
  if (w.size() < 2) return;
  Text t(w);
  if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
}
}  // namespace

std::vector<Verb> ParseVerbTable(std::string_view utf8Text) {
  std::vector<Verb> out;
  std::size_t number = 0;
  std::istringstream in{std::string(utf8Text)};
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string inf, stem, rest;
    fields >> inf >> stem;
    if (inf.empty() || stem.empty() || (fields >> rest))
      throw std::runtime_error("line " + std::to_string(number) + " \"" + engine::Excerpt(line) +
                               "\" is not an infinitive and its present stem");
    Verb v{spelling::BareLettersKeepingMadda(engine::FromUtf8(inf)),
           spelling::BareLettersKeepingMadda(engine::FromUtf8(stem))};
    if (v.infinitive.size() < 3 || v.infinitive.back() != u'ن')
      throw std::runtime_error("line " + std::to_string(number) + " \"" + engine::Excerpt(line) + "\": \"" +
                               engine::Excerpt(inf) + "\" is not an infinitive (it must end in ن)");
    for (const Text& part : {v.infinitive, v.presentStem})
      for (char16_t c : part)
        if (c != spelling::kAlefMadda && kPersianLetters.find(c) == std::u16string_view::npos)
          throw std::runtime_error("line " + std::to_string(number) + " \"" + engine::Excerpt(line) + "\" holds \"" +
                                   engine::ToUtf8(std::u16string(1, c)) + "\", which is not a Persian letter");
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<Verb> ReadVerbTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the verb table " + path + ": " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  try {
    return ParseVerbTable(s.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

namespace {
// The preverbs of compound verbs (برداشتن، درآوردن، بازگشتن): their forms
// put می and ن after the preverb (برمی‌دارم، درنیاورد) and their
// imperative takes no ب (بردار).
constexpr std::u16string_view kPreverbs[] = {u"باز", u"فرو", u"فرا", u"بر", u"در", u"ور", u"وا"};

// Every conjugated form of the verb with past stem `past` and present stem
// `stem` (bare letters), each with `preverb` in front, into `put`.
template <class Put>
void PutForms(const Text& preverb, const Text& past, const Text& stem, bool imperativeWithB, Put&& put) {
  static const std::u16string_view kPersons[] = {u"م", u"ی", u"د", u"یم", u"ید", u"ند"};
  static const std::u16string_view kPersonsAfterVowel[] = {u"یم", u"یی", u"ید", u"ییم", u"یید", u"یند"};
  static const std::u16string_view kPastPersons[] = {u"", u"م", u"ی", u"یم", u"ید", u"ند", u"ه"};
  // The stems keep آ here. Before a stem that starts with آ, ب and ن take a
  // ی (بیا، نیامد); before one that starts with ا they take a ی and the
  // alef goes (بیفت، نیفتاد، بیندازد), though some write it (نیافتاد).
  auto joined = [&](std::u16string_view prefix, const Text& s) {
    std::vector<Text> out;
    const bool bn = prefix == u"ب" || prefix == u"ن";
    if (bn && !s.empty() && s.front() == spelling::kAlefMadda) {
      out.push_back(Text(prefix) + u"یا" + s.substr(1));
    } else if (bn && !s.empty() && s.front() == u'ا') {
      out.push_back(Text(prefix) + u"ی" + s.substr(1));
      out.push_back(Text(prefix) + u"ی" + s);
    } else {
      out.push_back(Text(prefix) + s);
    }
    for (Text& t : out) t = preverb + spelling::BareLetters(t);
    return out;
  };
  for (std::u16string_view prefix : {u"", u"ن", u"می", u"نمی"})
    for (const Text& h : joined(prefix, past))
      for (std::u16string_view end : kPastPersons) put(h + Text(end));
  if (stem.empty()) return;
  // A stem ending in a vowel may take a ی before the ending (بگویم،
  // بیاید) or not (بروم): both are listed.
  const bool vowelEnd = stem.back() == u'ا' || stem.back() == u'و' || stem.back() == spelling::kAlefMadda;
  std::vector<std::u16string_view> prefixes = {u"می", u"نمی", u"ن", imperativeWithB ? u"ب" : u""};
  for (std::u16string_view prefix : prefixes)
    for (const Text& h : joined(prefix, stem)) {
      for (std::u16string_view end : kPersons) put(h + Text(end));
      if (vowelEnd)
        for (std::u16string_view end : kPersonsAfterVowel) put(h + Text(end));
      if (prefix != u"می" && prefix != u"نمی") {
        put(h);          // برو، نرو، بردار
        put(h + u"ید");  // بروید
      }
    }
}
}  // namespace

WordForms::WordForms(const std::vector<Verb>& verbs) {
  for (const Verb& given : verbs) {
    // آ kept until the forms are made: it decides how ب and ن join.
    const Verb v{spelling::BareLettersKeepingMadda(given.infinitive),
                 spelling::BareLettersKeepingMadda(given.presentStem)};
    if (v.infinitive.size() < 2) continue;
    const Text inf = spelling::BareLetters(v.infinitive);
    auto put = [&](const Text& form) {
      if (form.size() >= 2) verbOf_.emplace(form, inf);
    };
    put(inf);
    put(u"ن" + inf);
    const Text past = v.infinitive.substr(0, v.infinitive.size() - 1);
    PutForms(Text(), past, v.presentStem, true, put);
    // A compound verb: the same forms after its preverb.
    for (std::u16string_view preverb : kPreverbs)
      if (past.size() > preverb.size() + 1 && past.starts_with(preverb) && v.presentStem.starts_with(preverb)) {
        PutForms(Text(preverb), past.substr(preverb.size()), v.presentStem.substr(preverb.size()), false, put);
        break;
      }
  }
}

std::vector<std::u16string> WordForms::Lemmas(std::u16string_view word) const {
  std::vector<Text> out;
  const Text w = spelling::BareLetters(word);
  Add(out, w);
  if (auto it = verbOf_.find(w); it != verbOf_.end()) Add(out, it->second);
  // Plurals and comparatives.
  if (EndsWith(w, u"هایی")) Add(out, std::u16string_view(w).substr(0, w.size() - 4));
  if (EndsWith(w, u"های")) Add(out, std::u16string_view(w).substr(0, w.size() - 3));
  if (EndsWith(w, u"ها")) Add(out, std::u16string_view(w).substr(0, w.size() - 2));
  if (EndsWith(w, u"گان")) Add(out, Text(std::u16string_view(w).substr(0, w.size() - 3)) + u"ه");
  if (EndsWith(w, u"یان")) Add(out, std::u16string_view(w).substr(0, w.size() - 3));
  if (EndsWith(w, u"ان")) Add(out, std::u16string_view(w).substr(0, w.size() - 2));
  if (EndsWith(w, u"ات")) Add(out, std::u16string_view(w).substr(0, w.size() - 2));
  // An adverb made with tanwin is its noun or adjective again (اصول، اصولاً).
  if (word.size() > 3 && word.ends_with(u"\u0627\u064B")) Add(out, std::u16string_view(w).substr(0, w.size() - 1));
  if (EndsWith(w, u"ترین")) Add(out, std::u16string_view(w).substr(0, w.size() - 4));
  // An adjective or abstract noun made with ی (برف، برفی؛ جوان، جوانی) or
  // ناک (وحشت، وحشتناک). Some such pairs are two words (ماه، ماهی): kept
  // apart all the same, which costs a board nothing.
  if (EndsWith(w, u"ی") && w.size() >= 3) Add(out, std::u16string_view(w).substr(0, w.size() - 1));
  if (EndsWith(w, u"ناک")) Add(out, std::u16string_view(w).substr(0, w.size() - 3));
  // An adverb with انه (عادل، عادلانه), a noun with یت (انسان، انسانیت), a
  // noun with گی for a final ه (زنده، زندگی), and a personal ending on a
  // long word (امیدوار، امیدوارم).
  if (EndsWith(w, u"انه")) Add(out, std::u16string_view(w).substr(0, w.size() - 3));
  if (EndsWith(w, u"یت")) Add(out, std::u16string_view(w).substr(0, w.size() - 2));
  if (EndsWith(w, u"گی") && w.size() >= 4) Add(out, Text(std::u16string_view(w).substr(0, w.size() - 2)) + u"ه");
  if (EndsWith(w, u"م") && w.size() >= 6) Add(out, std::u16string_view(w).substr(0, w.size() - 1));
  // A number and its ordinal: پنجم، پنجمین؛ سوم for سه.
  for (std::u16string_view end : {u"مین", u"م"})
    if (EndsWith(w, end)) {
      const std::u16string_view number = std::u16string_view(w).substr(0, w.size() - end.size());
      if (IsNumber(number)) Add(out, number);
      if (number == u"سو") Add(out, u"سه");
    }
  for (const auto& [plural, singular] : kOneWord)
    if (w == plural) Add(out, singular);
  if (EndsWith(w, u"تر")) Add(out, std::u16string_view(w).substr(0, w.size() - 2));
  // A verb outside the table: its infinitive and its past forms share the
  // past stem (زدن، زد، زدم، زدند، نزد، میزد).
  std::u16string_view v = w;
  if (v.starts_with(u"نمی") && v.size() > 4) v.remove_prefix(3);
  else if (v.starts_with(u"می") && v.size() > 3) v.remove_prefix(2);
  for (std::u16string_view end : {u"ند", u"ید", u"یم", u"م", u"ی", u"ن", u"ه"})
    if (EndsWith(v, end) && PastStemEnd(v[v.size() - end.size() - 1]))
      Add(out, v.substr(0, v.size() - end.size()));
  if (v.size() != w.size() && PastStemEnd(v.back())) Add(out, v);
  if (!w.empty() && PastStemEnd(w.back())) Add(out, w + u"ن");
  // Each lemma found through the stem also stands for its infinitive, and a
  // verb made from a noun with ید for the noun (ترس، ترسید؛ چسب، چسبیدن).
  const std::size_t found = out.size();
  for (std::size_t i = 0; i < found; ++i)
    if (auto it = verbOf_.find(out[i]); it != verbOf_.end()) {
      Add(out, it->second);
      const std::u16string_view inf = it->second;
      if (inf.size() >= 5 && inf.ends_with(u"یدن")) Add(out, inf.substr(0, inf.size() - 3));
    }
  return out;
}

bool WordForms::IsVerbForm(std::u16string_view word) const { return verbOf_.contains(spelling::BareLetters(word)); }

bool WordForms::SameWord(std::u16string_view a, std::u16string_view b) const {
  const auto la = Lemmas(a);
  const auto lb = Lemmas(b);
  return std::any_of(la.begin(), la.end(), [&](const Text& x) { return std::find(lb.begin(), lb.end(), x) != lb.end(); });
}

}  // namespace authoring
