#include "game/data/LevelFileScan.h"

#include <array>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <thread>

namespace levelscan {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What a byte of a string's text can be.
enum : uint8_t { kPlain, kQuote, kEscape, kControl, kLead2, kLeadE0, kLead3, kLeadED, kLeadF0, kLead4, kLeadF4, kBad };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> c{};
  for (int b = 0; b < 256; ++b) {
    uint8_t k = kPlain;
    if (b < 0x20) k = kControl;
    else if (b == '"') k = kQuote;
    else if (b == '\\') k = kEscape;
    else if (b < 0x80) k = kPlain;
    else if (b < 0xC2) k = kBad;  // a continuation byte, or an overlong lead
    else if (b < 0xE0) k = kLead2;
    else if (b == 0xE0) k = kLeadE0;
    else if (b == 0xED) k = kLeadED;
    else if (b < 0xF0) k = kLead3;
    else if (b == 0xF0) k = kLeadF0;
    else if (b < 0xF4) k = kLead4;
    else if (b == 0xF4) k = kLeadF4;
    else k = kBad;
    c[static_cast<std::size_t>(b)] = k;
  }
  return c;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

bool Same(const uint8_t* at, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (at[i] != static_cast<uint8_t>(name[i])) return false;
  return true;
}
bool Continuation(uint8_t b) { return (b & 0xC0) == 0x80; }
bool Between(uint8_t b, uint8_t low, uint8_t high) { return b >= low && b <= high; }
bool IsSpace(uint8_t b) { return b == ' ' || b == '\n' || b == '\r' || b == '\t'; }
bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// The members each record kind knows, as the quick reader names them.
constexpr std::string_view kLevelMembers[] = {"stagesLetter", "wordslevels", "PrepositionalWords"};
constexpr std::string_view kWordMembers[] = {"word", "numberLetterInWord", "isShowWord"};

// One pass over a value. Every read is checked against the end of the text;
// running into it is "short", not "refused", so the caller can read on.
class Checker {
 public:
  Checker(const char* text, std::size_t size, std::size_t at)
      : begin_(reinterpret_cast<const uint8_t*>(text)), p_(begin_ + at), end_(begin_ + size) {}

  std::size_t at() const { return static_cast<std::size_t>(p_ - begin_); }
  Scan Outcome(bool ok) const { return ok ? Scan::kOk : short_ ? Scan::kShort : Scan::kRefused; }

  void Space() {
    while (p_ < end_ && IsSpace(*p_)) ++p_;
  }
  // The next byte after spaces, or -1 at the end of the text (then short).
  int Next() {
    Space();
    if (p_ == end_) {
      short_ = true;
      return -1;
    }
    return *p_;
  }
  bool Expect(uint8_t c) {
    const int n = Next();
    if (n != c) return false;
    ++p_;
    return true;
  }

  bool LevelObject() {
    if (!Expect('{')) return false;
    unsigned seen = 0;
    if (Next() == '}') return false;  // no tray, no words
    for (;;) {
      int member;
      if (!Name(kLevelMembers, member)) return false;
      bool ok;
      switch (member) {
        case 0: ok = Letters(); break;
        case 1:
        case 2: ok = Words(); break;
        default: ok = SkipValue(); break;
      }
      if (!ok) return false;
      if (member >= 0) {
        if (seen & (1u << member)) return false;  // given twice: the document reader decides
        seen |= 1u << member;
      }
      const int c = Next();
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c != '}') return false;
      ++p_;
      return (seen & 3u) == 3u;
    }
  }

  bool Strings() {
    if (!Expect('[')) return false;
    if (Next() == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      if (Next() != '"' || !String()) return false;
      const int c = Next();
      ++p_;
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

 private:
  // A member name and its colon; `member` its number in `names`, or -1.
  template <std::size_t N>
  bool Name(const std::string_view (&names)[N], int& member) {
    if (Next() != '"') return false;
    // Most names are one of ours, written plainly: matched where they lie.
    const auto left = static_cast<std::size_t>(end_ - p_);
    for (std::size_t i = 0; i < N; ++i) {
      const std::string_view n = names[i];
      if (left > n.size() + 2 && p_[1] == static_cast<uint8_t>(n[0]) && p_[n.size() + 1] == '"' &&
          Same(p_ + 1, n)) {
        p_ += n.size() + 2;
        member = static_cast<int>(i);
        return Expect(':');
      }
    }
    const uint8_t* start = p_ + 1;
    escaped_ = false;
    if (!String()) return false;
    if (escaped_) return false;  // a name spelled with escapes is left to the full reader
    const std::string_view name(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - 1 - start));
    member = -1;
    for (std::size_t i = 0; i < N; ++i)
      if (name == names[i]) member = static_cast<int>(i);
    return Expect(':');
  }

  // The tray: one-character strings.
  bool Letters() {
    if (!Expect('[')) return false;
    if (Next() == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      std::size_t units = 0;
      if (Next() != '"' || !String(&units) || units != 1) return false;
      const int c = Next();
      ++p_;
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  bool Words() {
    if (!Expect('[')) return false;
    if (Next() == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      if (!WordObject()) return false;
      const int c = Next();
      ++p_;
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  bool WordObject() {
    if (!Expect('{')) return false;
    unsigned seen = 0;
    if (Next() == '}') return false;  // no text
    for (;;) {
      int member;
      if (!Name(kWordMembers, member)) return false;
      bool ok;
      switch (member) {
        case 0: ok = Next() == '"' ? String() : Literal("null"); break;
        case 1: ok = Int32(); break;
        case 2: ok = Next() == 't' ? Literal("true") : Literal("false"); break;
        default: ok = SkipValue(); break;
      }
      if (!ok) return false;
      if (member >= 0) {
        if (seen & (1u << member)) return false;
        seen |= 1u << member;
      }
      const int c = Next();
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c != '}') return false;
      ++p_;
      return (seen & 1u) == 1u;
    }
  }

  // A string from its opening quote to one past its closing one; `units`,
  // when asked for, gets its length in UTF-16 code units.
  bool String(std::size_t* units = nullptr) {
    ++p_;
    std::size_t n = 0;
    for (;;) {
      // Plain ASCII and two-byte letters (all of Persian) first, the rest
      // by the table.
      while (end_ - p_ >= 2) {
        const uint8_t c = *p_;
        if (c < 0x80) {
          if (c < 0x20 || c == '"' || c == '\\') break;
          ++p_;
        } else if (c >= 0xC2 && c < 0xE0 && Continuation(p_[1])) {
          p_ += 2;
        } else {
          break;
        }
        ++n;
      }
      if (p_ >= end_) return Short();
      switch (kClass[*p_]) {
        case kPlain: ++p_; ++n; continue;
        case kQuote:
          ++p_;
          if (units) *units = n;
          return true;
        case kEscape:
          if (!Escape(n)) return false;
          continue;
        case kLead2:
          if (end_ - p_ < 2) return Short();
          if (!Continuation(p_[1])) return false;
          p_ += 2;
          ++n;
          continue;
        case kLeadE0:
        case kLead3:
        case kLeadED: {
          if (end_ - p_ < 3) return Short();
          const uint8_t lead = *p_;
          const bool second = lead == 0xE0 ? Between(p_[1], 0xA0, 0xBF)
                              : lead == 0xED ? Between(p_[1], 0x80, 0x9F)  // no surrogates in UTF-8
                                             : Continuation(p_[1]);
          if (!second || !Continuation(p_[2])) return false;
          p_ += 3;
          ++n;
          continue;
        }
        case kLeadF0:
        case kLead4:
        case kLeadF4: {
          if (end_ - p_ < 4) return Short();
          const uint8_t lead = *p_;
          const bool second = lead == 0xF0 ? Between(p_[1], 0x90, 0xBF)
                              : lead == 0xF4 ? Between(p_[1], 0x80, 0x8F)
                                             : Continuation(p_[1]);
          if (!second || !Continuation(p_[2]) || !Continuation(p_[3])) return false;
          p_ += 4;
          n += 2;
          continue;
        }
        default: return false;  // a control character or a byte no UTF-8 has
      }
    }
  }

  // An escape from its backslash.
  bool Escape(std::size_t& n) {
    escaped_ = true;
    if (end_ - p_ < 2) return Short();
    switch (p_[1]) {
      case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
        p_ += 2;
        ++n;
        return true;
      case 'u': break;
      default: return false;
    }
    int unit;
    if (!Hex4(p_ + 2, unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (end_ - p_ < 12) return Short();
      int low;
      if (p_[6] != '\\' || p_[7] != 'u' || !Hex4(p_ + 8, low) || low < 0xDC00 || low > 0xDFFF) return false;
      p_ += 12;
      n += 2;
      return true;
    }
    p_ += 6;
    ++n;
    return true;
  }
  bool Hex4(const uint8_t* at, int& value) {
    if (end_ - at < 4) return Short();
    const auto* first = reinterpret_cast<const char*>(at);
    unsigned digits = 0;  // unsigned: no sign is read
    const auto [stop, problem] = std::from_chars(first, first + 4, digits, 16);
    value = static_cast<int>(digits);
    return problem == std::errc{} && stop == first + 4;
  }

  bool Literal(std::string_view word) {
    if (Next() < 0) return false;
    const auto left = static_cast<std::size_t>(end_ - p_);
    const std::size_t n = left < word.size() ? left : word.size();
    if (std::memcmp(p_, word.data(), n) != 0) return false;
    if (n < word.size()) return Short();
    p_ += word.size();
    return true;
  }

  // A JSON number from its first byte: `whole` when it has no fraction and
  // no exponent, with its digits in [digitsAt, digitsEnd).
  bool NumberText(bool& whole, const uint8_t*& digitsAt) {
    const uint8_t* q = p_;
    if (q < end_ && *q == '-') ++q;
    digitsAt = q;
    if (q == end_) return Short();
    if (*q == '0') {
      ++q;
    } else if (IsDigit(*q)) {
      while (q < end_ && IsDigit(*q)) ++q;
    } else {
      return false;
    }
    whole = true;
    if (q < end_ && *q == '.') {
      whole = false;
      ++q;
      if (q == end_) return Short();
      if (!IsDigit(*q)) return false;
      while (q < end_ && IsDigit(*q)) ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
      whole = false;
      ++q;
      if (q < end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_) return Short();
      if (!IsDigit(*q)) return false;
      while (q < end_ && IsDigit(*q)) ++q;
    }
    if (q == end_) return Short();  // more digits may follow
    numberEnd_ = q;
    return true;
  }

  // A whole number within 32 bits, as the quick reader takes a count.
  bool Int32() {
    if (Next() < 0) return false;
    bool whole;
    const uint8_t* digits;
    if (!NumberText(whole, digits) || !whole) return false;
    int32_t v = 0;
    const auto* first = reinterpret_cast<const char*>(p_);
    const auto* last = reinterpret_cast<const char*>(numberEnd_);
    if (const auto [stop, problem] = std::from_chars(first, last, v); problem != std::errc{} || stop != last)
      return false;
    p_ = numberEnd_;
    return true;
  }

  // A number whose value is not kept: the quick reader refuses only one
  // that is too big for a double.
  bool SkipNumber() {
    bool whole;
    const uint8_t* digits;
    if (!NumberText(whole, digits)) return false;
    if (!whole || numberEnd_ - digits > 19) {
      const auto length = static_cast<std::size_t>(numberEnd_ - p_);
      if (length > 64) return false;  // not judged here
      // strtod, not from_chars: the browser build's library has no
      // from_chars for doubles. A locale that reads the number otherwise
      // only makes the check refuse it.
      char copy[72];
      std::memcpy(copy, p_, length);
      copy[length] = '\0';
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(copy, &end);
      if (end != copy + length || !std::isfinite(v)) return false;
    }
    p_ = numberEnd_;
    return true;
  }

  // Any JSON value, checked and passed over; containers on a stack of their
  // closing brackets, so that no depth runs out of the call stack.
  bool SkipValue() {
    stack_.clear();
    for (;;) {
      const int c = Next();
      if (c < 0) return false;
      if (c == '{' || c == '[') {
        ++p_;
        const int close = c == '{' ? '}' : ']';
        if (Next() == close) {
          ++p_;
        } else {
          stack_.push_back(static_cast<char>(close));
          if (close == '}' && !KeyColon()) return false;
          continue;
        }
      } else if (c == '"') {
        if (!String()) return false;
      } else if (c == '-' || IsDigit(static_cast<uint8_t>(c))) {
        if (!SkipNumber()) return false;
      } else if (c == 't') {
        if (!Literal("true")) return false;
      } else if (c == 'f') {
        if (!Literal("false")) return false;
      } else if (c == 'n') {
        if (!Literal("null")) return false;
      } else {
        return false;
      }
      // After a value: close what ends here, or go on to the next element.
      for (;;) {
        if (stack_.empty()) return true;
        const int d = Next();
        if (d < 0) return false;
        if (d == ',') {
          ++p_;
          if (stack_.back() == '}' && !KeyColon()) return false;
          break;
        }
        if (d != stack_.back()) return false;
        ++p_;
        stack_.pop_back();
      }
    }
  }
  bool KeyColon() { return Next() == '"' && String() && Expect(':'); }

  bool Short() {
    short_ = true;
    return false;
  }

  const uint8_t* begin_;
  const uint8_t* p_;
  const uint8_t* end_;
  const uint8_t* numberEnd_ = nullptr;
  bool short_ = false;
  bool escaped_ = false;
  std::vector<char> stack_;
};

// How the levels a piece of the text holds were read.
struct Piece {
  enum Stop : uint8_t { kClosed, kShort, kRefused, kLimit };
  std::size_t start = kNone;  // the '{' of its first level
  std::vector<Found> found;
  Stop stop = kShort;
  std::size_t next = 0;  // kClosed: the ']'; kShort, kLimit: where to go on
};

// The levels from `at` (a level's '{', or the spaces before it) while they
// begin before `limit`.
void Read(const char* text, std::size_t size, std::size_t at, std::size_t limit, Piece& piece) {
  std::size_t pos = at;
  for (;;) {
    std::size_t b = 0, e = 0;
    const Scan s = Level(text, size, pos, &b, &e);
    if (s != Scan::kOk) {
      piece.stop = s == Scan::kShort ? Piece::kShort : Piece::kRefused;
      piece.next = pos;
      return;
    }
    if (piece.start == kNone) piece.start = b;
    std::size_t q = e;
    while (q < size && IsSpace(static_cast<uint8_t>(text[q]))) ++q;
    if (q == size) {  // its separator is still to come: read the level again then
      piece.stop = Piece::kShort;
      piece.next = b;
      if (piece.found.empty()) piece.start = kNone;
      return;
    }
    piece.found.push_back({b, e - b, LevelHash(text + b, e - b)});
    if (text[q] == ']') {
      piece.stop = Piece::kClosed;
      piece.next = q;
      return;
    }
    if (text[q] != ',') {
      piece.stop = Piece::kRefused;
      piece.next = q;
      return;
    }
    pos = q + 1;
    while (pos < size && IsSpace(static_cast<uint8_t>(text[pos]))) ++pos;
    if (pos >= limit && pos < size) {
      piece.stop = Piece::kLimit;
      piece.next = pos;
      return;
    }
  }
}

// A piece that starts at an unknown place: the first '{' after a ',' from
// which levels read. Whether it is truly where a level begins is known only
// when the piece before it has been read.
void ReadFromGuess(const char* text, std::size_t size, std::size_t from, std::size_t limit, Piece& piece) {
  int tries = 0;
  for (std::size_t q = from; q < limit && tries < 64; ++q) {
    if (text[q] != '{') continue;
    std::size_t back = q;
    while (back > 0 && IsSpace(static_cast<uint8_t>(text[back - 1]))) --back;
    if (back == 0 || text[back - 1] != ',') continue;
    // A word object is preceded by a ',' as often: a level is guessed only
    // where one of a level's own members comes first (a file whose levels
    // start otherwise is read in order, as the guesses fail).
    std::size_t name = q + 1;
    while (name < limit && IsSpace(static_cast<uint8_t>(text[name]))) ++name;
    bool levelMember = false;
    for (std::string_view n : kLevelMembers)
      if (name + n.size() + 2 <= size && text[name] == '"' && text[name + n.size() + 1] == '"' &&
          std::string_view(text + name + 1, n.size()) == n)
        levelMember = true;
    if (!levelMember) continue;
    Piece tried;
    ++tries;
    Read(text, size, q, limit, tried);
    if (!tried.found.empty()) {
      piece = std::move(tried);
      return;
    }
    if (tried.stop == Piece::kShort) return;
  }
}

void Append(std::vector<Found>& out, const std::vector<Found>& more) { out.insert(out.end(), more.begin(), more.end()); }

Run Finish(const Piece& last) {
  switch (last.stop) {
    case Piece::kClosed: return {Scan::kOk, last.next};
    case Piece::kRefused: return {Scan::kRefused, last.next};
    default: return {Scan::kShort, last.next};
  }
}

// Below this much text a piece costs more to start than it saves.
constexpr std::size_t kPieceBytes = std::size_t{256} << 10;

}  // namespace

uint64_t Hash64(const char* p, std::size_t n, uint64_t h) {
  // Four lanes of 8 bytes side by side, so that no multiply waits for the
  // one before it; then what is left 8 bytes at a time.
  if (n >= 32) {
    uint64_t lane[4] = {h, h ^ 0x6a09e667f3bcc908ULL, h ^ 0xbb67ae8584caa73bULL, h ^ 0x3c6ef372fe94f82bULL};
    while (n >= 32) {
      for (int k = 0; k < 4; ++k) {
        uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        lane[k] = (lane[k] ^ w) * 0xff51afd7ed558ccdULL;
        lane[k] ^= lane[k] >> 29;
      }
      p += 32;
      n -= 32;
    }
    h = lane[0];
    for (int k = 1; k < 4; ++k) h = (h ^ lane[k]) * 0x9E3779B97F4A7C15ULL;
  }
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
    p += 8;
    n -= 8;
  }
  uint64_t w = 0;
  if (n) std::memcpy(&w, p, n);
  h = (h ^ w ^ (uint64_t{n} << 56)) * 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 32;
  return h;
}

uint32_t LevelHash(const char* bytes, std::size_t size) { return static_cast<uint32_t>(Hash64(bytes, size)); }

Scan Level(const char* text, std::size_t size, std::size_t at, std::size_t* begin, std::size_t* end) {
  Checker c(text, size, at);
  c.Space();
  *begin = c.at();
  const bool ok = c.LevelObject();
  *end = c.at();
  return c.Outcome(ok);
}

Scan StringArray(const char* text, std::size_t size, std::size_t at, std::size_t* end) {
  Checker c(text, size, at);
  const bool ok = c.Strings();
  *end = c.at();
  return c.Outcome(ok);
}

Run Levels(const char* text, std::size_t size, std::size_t at, unsigned threads, std::vector<Found>& out) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  threads = 1;  // a browser build without threads
#endif
  const std::size_t span = at < size ? size - at : 0;
  std::size_t pieces = threads > 1 ? span / kPieceBytes : 1;
  if (pieces > threads) pieces = threads;
  if (pieces < 2) {
    Piece one;
    Read(text, size, at, size, one);
    Append(out, one.found);
    return Finish(one);
  }
  std::vector<std::size_t> bounds(pieces + 1);
  for (std::size_t k = 0; k <= pieces; ++k) bounds[k] = at + span / pieces * k;
  bounds[pieces] = size;
  std::vector<Piece> read(pieces);
  std::vector<std::thread> workers;
  try {
    for (std::size_t k = 1; k < pieces; ++k)
      workers.emplace_back([&, k] {
        try {
          ReadFromGuess(text, size, bounds[k], k + 1 == pieces ? size : bounds[k + 1], read[k]);
        } catch (const std::exception&) {
          read[k] = Piece{};  // read again in order below
        }
      });
  } catch (const std::exception&) {
    // Fewer threads than asked for: the pieces not started are read in order.
  }
  Read(text, size, at, bounds[1], read[0]);
  for (auto& w : workers) w.join();

  // Each guessed piece counts only when it starts where the one before it
  // stopped; otherwise it is read again from there.
  Append(out, read[0].found);
  Piece cur = std::move(read[0]);
  for (std::size_t k = 1; k < pieces && cur.stop == Piece::kLimit; ++k) {
    const std::size_t limit = k + 1 == pieces ? size : bounds[k + 1];
    if (k - 1 < workers.size() && read[k].start == cur.next) {
      cur = std::move(read[k]);
    } else {
      Piece again;
      Read(text, size, cur.next, limit, again);
      cur = std::move(again);
    }
    Append(out, cur.found);
  }
  return Finish(cur);
}

}  // namespace levelscan
