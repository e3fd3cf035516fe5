/*
 * Moves the player's progress between devices as a short text code or as a JSON file. Exporting
 * runs CurrentRecord into EncodeCode, and CurrentFile wraps that code with the longer stored lists
 * and a check over both. Importing starts at Parse, which picks ParseFile or ParseCode; the result
 * carries either an error with a message or a record whose values fit the given Limits. Store then
 * writes what ValuesToStore lays out, and nothing for a failed parse. The body has no field names,
 * so Body and ReadBody must handle the same fields in the same order.
 */
#include "game/save/ProgressTransfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "game/save/DailyRecord.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/Progress.h"
#include "game/save/ProgressJson.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"

namespace progress_transfer {
namespace {

using nlohmann::ordered_json;

// Day numbers stay within ±10 million days of 1970, as the daily record's.
constexpr int64_t kDayLimit = 10'000'000;
// The won days carried: the last one and the 64 days before it.
constexpr int kWonWindow = 64;

constexpr const char* kWordKey = "SaveWord";
// The stored texts a file carries, each checked by its own reader.
const std::array<const char*, 5> kFileKeys = {kWordKey, SaveLetter::kKey, SaveDataBankWord::kBankKey,
                                              SaveDataBankWord::kTempBankKey, DailyRecord::kKey};

// ---- CRC-32 (the common reflected 0xEDB88320 form) ------------------------

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// ---- varints ----------------------------------------------------------------

void PutVarint(std::string& out, uint64_t v) {
  // Seven bits go in each byte, lowest first, and the high bit says that more follow: 300 becomes
  // AC 02, and values below 128 take one byte.
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

// Folds the sign into the low bit so that small negative days stay short: 0, -1, 1, -2 become 0,
// 1, 2, 3. Cast straight to unsigned, -1 would take ten varint bytes.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Reads a record's body; every read is checked against its end.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool Varint(uint64_t& v) {
    // The value is filled as bytes arrive, so after a false return it may be partial and must not
    // be used. Ten groups of seven bits cover 64 bits; a tenth byte that still asks for more ends
    // in false.
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return false;
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;  // longer than any 64-bit value
  }
  bool Byte(uint8_t& v) {
    if (at_ >= bytes_.size()) return false;
    v = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

// Builds a failed result with two texts: `detail` says technically what went wrong, `message` is
// for the player. `field` is the name or character that MessageFor may put into its sentence. With
// `file` set, five of the errors are worded for a file instead of a code, and the others keep the
// common message.
Parsed Fail(Error error, std::string detail, const std::u16string& field = {}, bool file = false) {
  Parsed p;
  p.error = error;
  p.detail = std::move(detail);
  p.message = MessageFor(error, field);
  if (file) {
    // The same faults, said of a file.
    switch (error) {
      case Error::Truncated: p.message = u"پروندهٔ پیشرفت ناقص است؛ آن را دوباره از دستگاه قبلی بگیرید."; break;
      case Error::Damaged: p.message = u"پروندهٔ پیشرفت آسیب دیده است: بخشی از آن دست خورده است."; break;
      case Error::Foreign: p.message = u"این پرونده، پروندهٔ پیشرفت تیماسک نیست."; break;
      case Error::BadVersion: p.message = u"شمارهٔ نسخهٔ این پرونده درست نیست."; break;
      case Error::NewerVersion:
        p.message = u"این پرونده را نسخهٔ تازه‌تری از بازی ساخته است؛ بازی را به‌روز کنید.";
        break;
      default: break;
    }
  }
  return p;
}

// The body of a record: every field, in order.
std::string Body(const Record& r) {
  std::string b;
  PutVarint(b, static_cast<uint64_t>(std::max(0, r.level)));
  PutVarint(b, static_cast<uint64_t>(std::max(0, r.coins)));
  PutVarint(b, static_cast<uint64_t>(std::max(0, r.season)));
  // Bit 0 is music and bit 1 is sound, so both on gives 3, the largest value ReadBody accepts.
  b += static_cast<char>((r.music ? 1 : 0) | (r.sound ? 2 : 0));
  PutVarint(b, static_cast<uint64_t>(std::max(0, r.streak)));
  PutVarint(b, static_cast<uint64_t>(std::max(0, r.best)));
  PutVarint(b, ZigZag(r.streakDay));
  if (r.wonDays.empty()) {
    PutVarint(b, 0);
  } else {
    // The newest day is stored whole and the 64 days before it as bits, bit 0 being the day just
    // before. With last 100 and wins on 99 and 97, the mask is binary 101, which is 5. The window
    // test leaves older days out and keeps the shift at 63 or below. The list need not be sorted
    // here.
    const int64_t last = *std::max_element(r.wonDays.begin(), r.wonDays.end());
    uint64_t mask = 0;
    for (int64_t d : r.wonDays)
      if (d < last && last - d <= kWonWindow) mask |= uint64_t{1} << (last - d - 1);
    PutVarint(b, 1);
    PutVarint(b, ZigZag(last));
    PutVarint(b, mask);
  }
  // Zero stands for no wheel day, so a real day is stored one higher: day 0 becomes 1. A negative
  // day is written as none.
  PutVarint(b, r.wheelDay && *r.wheelDay >= 0 ? static_cast<uint64_t>(*r.wheelDay) + 1 : 0);
  return b;
}

// Reads the body; the record's values are range-checked afterwards.
bool ReadBody(const std::string& body, Record& r, std::string& why) {
  Reader in(body);
  uint64_t level, coins, season, streak, best, streakDay, hasWon, wheel;
  uint8_t flags;
  // The chain is evaluated left to right, which keeps the reads in Body's order, and it stops at
  // the first short read, before the values are used.
  if (!in.Varint(level) || !in.Varint(coins) || !in.Varint(season) || !in.Byte(flags) || !in.Varint(streak) ||
      !in.Varint(best) || !in.Varint(streakDay) || !in.Varint(hasWon)) {
    why = "the record ends inside its values";
    return false;
  }
  auto fits = [](uint64_t v) { return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()); };
  // Anything past a 32-bit count is out of range; kept as the largest so
  // that the range check names it.
  auto to32 = [&fits](uint64_t v) { return fits(v) ? static_cast<int32_t>(v) : -1; };
  // A count too large for int32_t comes out as -1, and OutOfRange rejects negatives, so it is
  // reported as out of range rather than cut to its low bits.
  r.level = to32(level);
  r.coins = to32(coins);
  r.season = to32(season);
  r.music = flags & 1;
  r.sound = flags & 2;
  if (flags > 3) {
    why = "the switches byte has unknown bits";
    return false;
  }
  r.streak = to32(streak);
  r.best = to32(best);
  r.streakDay = UnZigZag(streakDay);
  r.wonDays.clear();
  if (hasWon > 1) {
    why = "the won days' mark is neither 0 nor 1";
    return false;
  }
  if (hasWon == 1) {
    uint64_t last, mask;
    if (!in.Varint(last) || !in.Varint(mask)) {
      why = "the record ends inside the won days";
      return false;
    }
    const int64_t lastDay = UnZigZag(last);
    // Pushing day 10,000,001 and returning true makes OutOfRange name the won days, so the player
    // hears of a value that does not fit rather than of a damaged code. Leaving at once also keeps
    // an extreme day out of the subtraction below, where it could overflow.
    if (lastDay < -kDayLimit || lastDay > kDayLimit) {
      why = "the last won day is out of range";
      r.wonDays.push_back(kDayLimit + 1);
      return true;
    }
    // Runs from the highest bit down so that the days come out oldest first, with the last day
    // added after them: last 100 and mask 5 give 97, 99, 100.
    for (int i = kWonWindow - 1; i >= 0; --i)
      if (mask & (uint64_t{1} << i)) r.wonDays.push_back(lastDay - 1 - i);
    r.wonDays.push_back(lastDay);
  }
  if (!in.Varint(wheel)) {
    why = "the record ends before the wheel's day";
    return false;
  }
  r.wheelDay.reset();
  // Takes back the one that Body added; a day too large for int32_t becomes -1 and fails the range
  // check.
  if (wheel > 0) r.wheelDay = fits(wheel - 1) ? static_cast<int32_t>(wheel - 1) : -1;
  if (!in.AtEnd()) {
    why = "the record has bytes after its last value";
    return false;
  }
  return true;
}

// The first value this device cannot take, named; empty when all fit.
std::u16string OutOfRange(const Record& r, const Limits& limits, std::string& why) {
  // The level is an index, so a pack of 500 levels takes 0 to 499. The lower bounds in these
  // checks also catch the -1 that ReadBody leaves for oversized counts. The first fault found
  // wins: its returned name is for the player, `why` is the technical text.
  if (r.level < 0 || r.level >= limits.levelCount) {
    why = "level " + std::to_string(r.level) + " is past the pack's " + std::to_string(limits.levelCount);
    return u"مرحله";
  }
  if (r.coins < 0) {
    why = "coins past a 32-bit count";
    return u"سکه";
  }
  if (r.season < 0 || r.season >= limits.seasonCount) {
    why = "season " + std::to_string(r.season) + " is past " + std::to_string(limits.seasonCount);
    return u"فصل";
  }
  if (r.streak < 0 || r.best < 0 || r.streak > r.best) {
    why = "the streak (" + std::to_string(r.streak) + ") or the best (" + std::to_string(r.best) + ") is not valid";
    return u"روزهای پیاپی";
  }
  if (r.streakDay < -kDayLimit || r.streakDay > kDayLimit) {
    why = "the streak's day is out of range";
    return u"روزهای پیاپی";
  }
  // A last day of -10,000,000 is itself in range, but a bit of the mask can put an earlier day
  // below the limit, so each day is tested.
  for (int64_t d : r.wonDays)
    if (d < -kDayLimit || d > kDayLimit) {
      why = "a won day is out of range";
      return u"معماهای حل‌شده";
    }
  if (r.wheelDay && (*r.wheelDay < 0 || *r.wheelDay > kDayLimit)) {
    why = "the wheel's day is out of range";
    return u"روز گردونه";
  }
  return {};
}

Parsed ParseCode(const std::string& text, const Limits& limits) {
  const std::string prefix = kCodePrefix;
  const size_t dash = text.find('-');
  const std::string head = text.substr(0, dash == std::string::npos ? text.size() : dash);
  std::string upper = head;
  // Letter case is ignored for the prefix alone; the base64url payload depends on case and is
  // taken from `text` as given.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.compare(0, prefix.size(), prefix) != 0) {
    // A cut code may be a bare start of the prefix.
    if (dash == std::string::npos && prefix.compare(0, upper.size(), upper) == 0)
      return Fail(Error::Truncated, "the code stops inside its prefix");
    return Fail(Error::Foreign, "the text does not start with " + prefix);
  }
  const std::string version = head.substr(prefix.size());
  if (version.empty() || version.size() > 6 ||
      !std::all_of(version.begin(), version.end(), [](unsigned char c) { return std::isdigit(c); })) {
    if (dash == std::string::npos && version.empty()) return Fail(Error::Truncated, "the code stops after its prefix");
    return Fail(Error::BadVersion, "the version \"" + engine::Excerpt(version) + "\" is not a number");
  }
  int v = 0;
  if (std::from_chars(version.data(), version.data() + version.size(), v).ec != std::errc{})
    return Fail(Error::BadVersion, "the version \"" + version + "\" is not a number");
  // The version is settled before the payload is decoded, because a record laid out differently by
  // a newer version would otherwise be reported as damage.
  if (v > kVersion) return Fail(Error::NewerVersion, "version " + version + " is newer than " + std::to_string(kVersion));
  if (v < 1) return Fail(Error::BadVersion, "version " + version + " was never written");
  if (dash == std::string::npos) return Fail(Error::Truncated, "the code has no record after its version");
  const std::string payload = text.substr(dash + 1);
  for (char c : payload)
    if (!engine::IsBase64UrlCharacter(c)) {
      const std::u16string shown = engine::FromUtf8(std::string(1, c));
      return Fail(Error::BadCharacter, std::string("the character '") + c + "' is not base64url", shown);
    }
  const std::string bytes = engine::Base64UrlDecode(payload);
  // [version][body length][body][CRC-32 of all before it, big-endian]
  if (bytes.size() < 2) return Fail(Error::Truncated, "the record is shorter than its header");
  // With a body of 20 bytes the whole record is 2 + 20 + 4 = 26. Too few bytes are reported before
  // the checksum is tried, so a cut copy gets the advice to copy it all again instead of being
  // called damaged.
  const size_t bodyLength = static_cast<unsigned char>(bytes[1]);
  const size_t whole = 2 + bodyLength + 4;
  if (bytes.size() < whole)
    return Fail(Error::Truncated, "the record holds " + std::to_string(bytes.size()) + " bytes of " + std::to_string(whole));
  // The second test compares text lengths: a stray last character can add no whole byte to
  // `bytes`, but encoding them again then gives a shorter payload than the one received.
  if (bytes.size() > whole || payload.size() != engine::Base64UrlEncode(bytes).size())
    return Fail(Error::Damaged, "the record is longer than its header says");
  const std::string signedPart = bytes.substr(0, 2 + bodyLength);
  uint32_t check = 0;
  for (size_t i = 0; i < 4; ++i) check = (check << 8) | static_cast<unsigned char>(bytes[2 + bodyLength + i]);
  if (check != Crc32(signedPart)) return Fail(Error::Damaged, "the check does not match");
  // The prefix lies outside the checksum, so a changed version digit there shows only by
  // comparison with the version byte inside the record.
  if (static_cast<unsigned char>(bytes[0]) != v)
    return Fail(Error::Damaged, "the record's version does not match the prefix's");
  Parsed p;
  std::string why;
  if (!ReadBody(bytes.substr(2, bodyLength), p.record, why)) return Fail(Error::Damaged, why);
  if (const std::u16string field = OutOfRange(p.record, limits, why); !field.empty())
    return Fail(Error::OutOfRange, why, field);
  return p;
}

// Throws ProgressJsonError when `text` is not a valid stored value for `key`.
void CheckStoredText(const std::string& key, const std::string& text) {
  // The parsed values are dropped; what counts is whether the reader throws. The last branch
  // serves both bank lists, so a key of another shape added to kFileKeys needs a branch of its
  // own.
  if (key == DailyRecord::kKey) {
    (void)DailyRecord::FromJson(text);
  } else if (key == kWordKey) {
    (void)DataWordsListFromJson(text);
  } else if (key == SaveLetter::kKey) {
    (void)DataLetterListFromJson(text);
  } else {
    (void)DataAdditionalWordListFromJson(text);
  }
}

Parsed ParseFile(const std::string& text, const Limits& limits) {
  ordered_json file;
  try {
    file = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& e) {
    // The reader ran out of text: the file was cut.
    if (e.byte >= text.size()) return Fail(Error::Truncated, e.what(), {}, true);
    return Fail(Error::BadFile, e.what(), u"JSON", true);
  }
  if (!file.is_object() || !file.contains("format") || file["format"] != kFileFormat)
    return Fail(Error::Foreign, "the JSON has no \"format\": \"" + std::string(kFileFormat) + "\"", {}, true);
  const auto version = file.find("version");
  if (version == file.end() || !version->is_number_integer())
    return Fail(Error::BadVersion, "the file's version is not a number", {}, true);
  if (version->get<int64_t>() > kVersion) return Fail(Error::NewerVersion, "the file's version is newer", {}, true);
  if (version->get<int64_t>() < 1) return Fail(Error::BadVersion, "the file's version was never written", {}, true);
  const auto code = file.find("code");
  const auto values = file.find("values");
  const auto check = file.find("check");
  if (code == file.end() || !code->is_string() || values == file.end() || !values->is_object() ||
      check == file.end() || !check->is_string())
    return Fail(Error::Truncated, "the file lacks its code, values or check", {}, true);
  // `values` is dumped compactly again instead of being taken from the raw text, so new
  // indentation in the file does not break the check. ordered_json keeps the members in file order
  // and so gives back the string CurrentFile hashed; a type that sorts its members might not.
  if (check->get<std::string>() != FileCheck(code->get<std::string>(), values->dump())) return Fail(Error::Damaged, "the file's check does not match", {}, true);
  Parsed p = ParseCode(code->get<std::string>(), limits);
  if (!p.ok()) return p;
  p.fromFile = true;
  for (const char* key : kFileKeys) {
    const auto it = values->find(key);
    // An absent list is no error: it stays out of fileValues, and ValuesToStore writes a fallback
    // for it. Members of `values` outside kFileKeys are not looked at.
    if (it == values->end()) continue;
    if (!it->is_string()) return Fail(Error::BadFile, std::string(key) + " is not a stored text", engine::FromUtf8(key), true);
    try {
      CheckStoredText(key, it->get<std::string>());
    } catch (const ProgressJsonError& e) {
      return Fail(Error::BadFile, std::string(key) + ": " + e.what(), engine::FromUtf8(key), true);
    }
    p.fileValues.emplace_back(key, it->get<std::string>());
  }
  return p;
}

// The daily record of a code: the streak and the won days, no boards.
std::string DailyOf(const Record& r) {
  ordered_json j = ordered_json::object();
  j["won"] = r.wonDays;
  j["streak"] = r.streak;
  j["streakDay"] = r.streakDay;
  j["best"] = r.best;
  j["boards"] = ordered_json::object();
  // The round trip through DailyRecord gives the text the form that class itself writes.
  return DailyRecord::FromJson(j.dump()).ToJson();
}

std::optional<int32_t> LatestWheelDay(const std::optional<ProfileItems>& items) {
  std::optional<int32_t> latest;
  if (items)
    for (const auto& [name, day] : *items)
      if (day >= 0 && (!latest || day > *latest)) latest = day;
  return latest;
}

// An exception becomes nullopt with its text in `problem`, so a failed read can be told from a
// profile that has nothing, and an export can go on without the wheel's day.
std::optional<ProfileItems> ReadProfile(std::string& problem) {
  try {
    return ProfileSaverBinary().Load();
  } catch (const std::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

}  // namespace

std::string FileCheck(const std::string& code, const std::string& valuesJson) {
  // Eight hex digits and the terminator fill the nine bytes. The format keeps leading zeros, which
  // matter because ParseFile compares the check as text.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", Crc32(code + valuesJson));
  return hex;
}

std::u16string MessageFor(Error error, const std::u16string& field) {
  switch (error) {
    case Error::None: return {};
    case Error::Empty: return u"کدی نوشته نشده است؛ کد پیشرفت را اینجا بچسبانید.";
    case Error::Foreign: return u"این کد پیشرفت تیماسک نیست.";
    case Error::NewerVersion: return u"این کد را نسخهٔ تازه‌تری از بازی ساخته است؛ بازی را به‌روز کنید.";
    case Error::BadVersion: return u"شمارهٔ نسخهٔ این کد درست نیست.";
    case Error::BadCharacter: return u"کد نویسه‌ای دارد که در کد پیشرفت نیست: «" + field + u"».";
    case Error::Truncated: return u"کد ناقص است؛ همهٔ آن را کپی کنید و دوباره بچسبانید.";
    case Error::Damaged: return u"کد آسیب دیده است: نویسه‌ای از آن درست نیست.";
    // This comparison relies on the exact name OutOfRange returns for a level; change both
    // together, or the advice to update the game is lost.
    case Error::OutOfRange:
      // A level past this pack means the progress came from a newer pack.
      if (field == u"مرحله") return u"مرحلهٔ این پیشرفت در این نسخهٔ بازی نیست؛ بازی را به‌روز کنید.";
      return u"مقدار «" + field + u"» در این کد برای این بازی درست نیست.";
    // The stored key that failed goes to the log, not to the player.
    case Error::BadFile: return u"پروندهٔ پیشرفت خوانده نشد: بخشی از آن درست نیست.";
  }
  return {};
}

std::string EncodeCode(const Record& record) {
  const std::string body = Body(record);
  std::string bytes;
  // The checksum covers the version and length bytes as well as the body. The version is repeated
  // in the visible prefix so that ParseCode can judge it before decoding.
  bytes += static_cast<char>(kVersion);
  bytes += static_cast<char>(body.size());  // a body is far below 256 bytes
  bytes += body;
  const uint32_t crc = Crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFFu);
  return std::string(kCodePrefix) + std::to_string(kVersion) + "-" + engine::Base64UrlEncode(bytes);
}

Parsed Parse(const std::string& text, const Limits& limits) {
  std::string compact;
  // A pasted code may carry blanks or line breaks, so they are removed before it is read.
  // ParseFile gets the untouched `text`, because blanks inside the file's strings belong to the
  // stored values.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  if (compact.empty()) return Fail(Error::Empty, "nothing to read");
  if (compact.front() == '{') return ParseFile(text, limits);
  return ParseCode(compact, limits);
}

Record CurrentRecord(const Progress& progress, bool music, bool sound) {
  Record r;
  // A level already won and paid is exported as the next one, so the other device does not start
  // on it and pay its reward again.
  r.level = progress.ResumeLevelIndex();
  r.coins = progress.coin;
  r.season = progress.seasonGame;
  r.music = music;
  r.sound = sound;
  const auto daily = nlohmann::json::parse(progress.daily.ToJson());
  r.streak = daily.value("streak", 0);
  r.streakDay = daily.value("streakDay", int64_t{0});
  r.best = daily.value("best", 0);
  std::vector<int64_t> won = daily.value("won", std::vector<int64_t>{});
  if (!won.empty()) {
    const int64_t last = won.back();  // the record keeps them sorted
    // Keeps the last day and the 64 days before it, the same window Body can hold: with last 200,
    // days 136 to 200 stay.
    for (int64_t d : won)
      if (last - d <= kWonWindow) r.wonDays.push_back(d);
  }
  std::string problem;
  r.wheelDay = LatestWheelDay(ReadProfile(problem));
  if (!problem.empty()) engine::Log::Warning("progress export: the wheel's day is left out (" + problem + ")");
  return r;
}

std::string CurrentFile(const Progress& progress, bool music, bool sound) {
  ordered_json file = ordered_json::object();
  file["format"] = kFileFormat;
  file["version"] = kVersion;
  const std::string code = EncodeCode(CurrentRecord(progress, music, sound));
  file["code"] = code;
  ordered_json values = ordered_json::object();
  std::optional<SaveDataBankWord::Stored> bank;
  // One load serves both bank keys, so the two lists come from the same read and still pair by
  // position. With nothing stored, both are left out of the file.
  if (SaveDataBankWord::Stored stored = SaveDataBankWord::Load(); stored.any)
    bank = std::move(stored);
  for (const char* key : kFileKeys) {
    // The bank goes as the whole lists older builds stored, which every
    // build reads.
    std::string text;
    // The daily record is taken from memory, the other lists from the store. Wrapping the constant
    // in std::string makes == compare the characters; two plain pointers would compare addresses.
    if (key == std::string(DailyRecord::kKey))
      text = progress.daily.ToJson();
    else if (key == std::string(SaveDataBankWord::kBankKey))
      text = bank ? ToJson(bank->bank) : std::string();
    else if (key == std::string(SaveDataBankWord::kTempBankKey))
      text = bank ? ToJson(bank->temp) : std::string();
    else
      text = engine::Prefs::GetString(key);
    if (text.empty()) continue;
    try {
      CheckStoredText(key, text);
    } catch (const ProgressJsonError& e) {
      // A damaged stored list would make the whole file refused.
      engine::Log::Warning(std::string("progress export: ") + key + " left out (" + e.what() + ")");
      continue;
    }
    values[key] = text;
  }
  // The check is taken before `values` is moved into the file. It covers the compact text, so the
  // tabs used for the final dump do not matter to ParseFile.
  const std::string check = FileCheck(code, values.dump());
  file["values"] = std::move(values);
  file["check"] = check;
  return file.dump(1, '\t', false, ordered_json::error_handler_t::replace) + "\n";
}

std::vector<std::pair<std::string, std::string>> ValuesToStore(const Parsed& parsed) {
  const Record& r = parsed.record;
  DataLevelModel model;
  model.Coin = r.coins;
  model.levelNumber = r.level;
  model.seasonGame = r.season;
  std::vector<std::pair<std::string, std::string>> out = {
      {SaveDataLevel::kKey, ToJson(model)},
      {kMusicKey, r.music ? "1" : "0"},
      {kSoundKey, r.sound ? "1" : "0"},
  };
  // Each key gets a value even when the import brings none: "[]" replaces the device's own list,
  // which would otherwise stay and mix with the imported level. Importing a bare code therefore
  // empties the found words, hint letters and bank, while the daily record is rebuilt from the
  // code's streak and won days.
  for (const char* key : kFileKeys) {
    auto it = std::find_if(parsed.fileValues.begin(), parsed.fileValues.end(),
                           [key](const auto& kv) { return kv.first == key; });
    if (it != parsed.fileValues.end())
      out.emplace_back(key, it->second);
    else
      out.emplace_back(key, key == std::string(DailyRecord::kKey) ? DailyOf(r) : std::string("[]"));
  }
  return out;
}

bool Store(const Parsed& parsed, std::string& problem) {
  if (!parsed.ok()) {
    problem = "nothing stored: " + parsed.detail;
    return false;
  }
  // The progress is stored and saved before the wheel's day is tried, so a false result after this
  // point concerns the wheel's day alone. A Progress object already in memory is not changed here.
  SaveDataLevel::StoreWithRecord(ValuesToStore(parsed));
  engine::Prefs::Save();
  engine::Log::Info("progress imported: level " + std::to_string(parsed.record.level) + ", coins " +
                    std::to_string(parsed.record.coins) + (parsed.fromFile ? " (file)" : " (code)"));
  std::string readProblem;
  const std::optional<int32_t> here = LatestWheelDay(ReadProfile(readProblem));
  std::optional<int32_t> day = here;
  // The wheel's day only moves forward: with 19000 on the device, a record holding 19010 writes
  // 19010, and one holding 18990 leaves the profile alone. A profile that cannot be read counts as
  // having no day.
  if (parsed.record.wheelDay && (!day || *parsed.record.wheelDay > *day)) day = parsed.record.wheelDay;
  if (!day || day == here) return true;
  try {
    ProfileItems items;
    // LatestWheelDay takes the highest day whatever its name, so a single entry is enough to carry
    // it.
    items[std::to_string(*day)] = *day;
    ProfileSaverBinary().Save(items);
  } catch (const std::exception& e) {
    problem = std::string("the wheel's day could not be written: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace progress_transfer
