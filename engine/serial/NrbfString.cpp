/*
 * Writes a string as a three-part binary stream and reads it back. WriteNrbfString appends header,
 * string record and end mark; ReadNrbfString walks them in the same order with a Reader, whose
 * cursor moves past a field only after checking that enough bytes remain. A mismatch ends in Fail
 * as a std::runtime_error, so the caller gets the whole text or none.
 */
#include "engine/serial/NrbfString.h"

#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

constexpr uint8_t kHeaderRecord = 0;
constexpr uint8_t kStringRecord = 6;
constexpr uint8_t kMessageEnd = 11;
constexpr int32_t kObjectId = 1;

void PutInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  // Low byte first whatever the machine's byte order: 1 becomes 01 00 00 00, and -1 becomes four
  // FF bytes.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

[[noreturn]] void Fail(const std::string& why) {
  throw std::runtime_error("not a valid string stream: " + why);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  size_t Pos() const { return pos_; }
  // Cannot wrap below zero, because pos_ moves only after a check against this value.
  size_t Left() const { return bytes_.size() - pos_; }

  uint8_t Byte(const char* what) {
    if (Left() < 1) Fail(std::string("truncated before ") + what + " at offset " + std::to_string(pos_));
    return static_cast<uint8_t>(bytes_[pos_++]);
  }

  int32_t Int32(const char* what) {
    if (Left() < 4) Fail(std::string("truncated in ") + what + " at offset " + std::to_string(pos_));
    uint32_t u = 0;
    // The inner cast to uint8_t stops a byte of 0x80 or more from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }

  // Length prefix: at most five 7-bit groups, the fifth carrying only the
  // top three bits of a non-negative 32-bit length.
  uint32_t Length() {
    const size_t start = pos_;
    uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
      const uint8_t b = Byte("the string length");
      // The fifth group lands at bit 28, so only its bits 0 to 2 fit below bit 31; the mask also
      // refuses a continuation bit here.
      if (group == 4 && (b & 0xF8) != 0)
        Fail("string length prefix at offset " + std::to_string(start) + " exceeds 2^31-1 or is longer than five bytes");
      // Groups come low first: AC 02 gives 0x2C, then 2 << 7 = 256, together 300.
      value |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
      if ((b & 0x80) == 0) return value;
    }
    Fail("string length prefix at offset " + std::to_string(start) + " is longer than five bytes");
  }

  // Returns a view into the caller's bytes, not a copy, so it is valid only as long as they are.
  std::string_view Take(size_t n, const char* what) {
    if (Left() < n)
      Fail(std::string(what) + " needs " + std::to_string(n) + " bytes at offset " + std::to_string(pos_) +
           " but only " + std::to_string(Left()) + " remain");
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void Expect(uint8_t got, uint8_t want, const char* what, size_t offset) {
  if (got != want)
    Fail(std::string("expected ") + what + " (record type " + std::to_string(want) + ") at offset " +
         std::to_string(offset) + ", found " + std::to_string(got));
}

void ExpectInt(int32_t got, int32_t want, const char* what) {
  if (got != want) Fail(std::string(what) + " is " + std::to_string(got) + ", expected " + std::to_string(want));
}

}  // namespace

std::string WriteNrbfString(std::string_view utf8) {
  // The same limit the reader's length prefix has, so what is written here can be read back.
  if (utf8.size() > 0x7FFFFFFFu) throw std::runtime_error("string too long for the record format");
  std::string out;
  // Room for the fixed parts: 17 header bytes, 5 for the string record's type and id, up to 5 for
  // the length and 1 for the end.
  out.reserve(utf8.size() + 28);
  out += static_cast<char>(kHeaderRecord);
  PutInt32(out, kObjectId);  // root object id
  PutInt32(out, -1);         // header id: no headers
  PutInt32(out, 1);          // major version
  PutInt32(out, 0);          // minor version
  out += static_cast<char>(kStringRecord);
  PutInt32(out, kObjectId);
  auto n = static_cast<uint32_t>(utf8.size());
  // A do loop, so that length 0 still writes its one 00 byte. For 300 it writes AC (low seven bits
  // 0x2C plus the continuation bit), then 02.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n != 0) b |= 0x80;
    out += static_cast<char>(b);
  } while (n != 0);
  out.append(utf8);
  out += static_cast<char>(kMessageEnd);
  return out;
}

std::string ReadNrbfString(std::string_view bytes) {
  Reader r(bytes);
  if (bytes.empty()) Fail("the data is empty");
  Expect(r.Byte("the header record"), kHeaderRecord, "the serialization header", 0);
  // Any root id is accepted, as long as the string record below carries the same one.
  const int32_t rootId = r.Int32("the root object id");
  ExpectInt(r.Int32("the header id"), -1, "header id");
  ExpectInt(r.Int32("the major version"), 1, "major version");
  ExpectInt(r.Int32("the minor version"), 0, "minor version");

  // Taken before the type byte is read, so that the error names the record's own offset.
  const size_t recordAt = r.Pos();
  Expect(r.Byte("the string record"), kStringRecord, "a string object", recordAt);
  const int32_t objectId = r.Int32("the string's object id");
  if (objectId != rootId)
    Fail("the root object id " + std::to_string(rootId) + " does not name the string (object id " +
         std::to_string(objectId) + ")");
  const uint32_t length = r.Length();
  const std::string_view text = r.Take(length, "the string");

  const size_t endAt = r.Pos();
  Expect(r.Byte("the message end"), kMessageEnd, "the message end", endAt);
  if (r.Left() != 0) Fail(std::to_string(r.Left()) + " unexpected bytes after the message end");
  return std::string(text);
}

}  // namespace engine
