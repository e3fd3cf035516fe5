#pragma once
// Game text is UTF-16 (one char16_t is one character as the game counts
// them); UTF-8 appears only at the edges: files, JSON, the log, titles.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8. Every ill-formed sequence (stray continuation byte,
// truncated sequence, overlong form, encoded surrogate, beyond U+10FFFF)
// becomes one U+FFFD per maximal bad subpart; never throws.
std::u16string FromUtf8(std::string_view utf8);

// Encodes UTF-16 as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// Appends one code point as UTF-8 (1 to 4 bytes; U+FFFD for one beyond
// U+10FFFF). The one UTF-8 encoder of the game and its tools; this file's
// coders run on utf8proc.
void AppendUtf8(std::string& out, char32_t cp);

// Appends one code point as UTF-16: a surrogate pair beyond U+FFFF.
void AppendCodePoint(std::u16string& out, char32_t cp);

// A short piece of a value for a message or a log line: the text itself
// when it has at most `maxChars` characters, else its first `maxChars`
// followed by "… (N bytes)". Cut between characters, never inside one; the
// bytes need not be valid UTF-8.
std::string Excerpt(std::string_view utf8, std::size_t maxChars = 60);

// A message that may quote what it read between single quotes (a JSON
// parser's "last read: '…'" or "parsing '1e400'", which can be as long as
// the file): the quote cut to a short piece, the text around it kept short.
std::string ShortQuotes(std::string_view message);

// Replaces every non-overlapping occurrence of `from`, left to right.
// An empty `from` leaves the text as it is.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to);

bool Contains(std::u16string_view text, std::u16string_view part);
bool Contains(std::u16string_view text, char16_t ch);

// Splits on any of `separators`. Empty pieces are kept unless
// `dropEmpty` is set ("a,,b" gives "a", "", "b").
std::vector<std::u16string> Split(std::u16string_view text,
                                  std::u16string_view separators,
                                  bool dropEmpty = false);

// Strips white space (space, tab, CR, LF, VT, FF, no-break space and a
// byte-order mark) from both ends. A ZWNJ is part of a word and stays.
std::u16string Trim(std::u16string_view text);

// Decimal digits of a number in ASCII, as UTF-16 ("-12").
std::u16string ToU16(long long number);

// What a player reads: the same decimal digits with Persian figures (۰–۹,
// U+06F0…U+06F9), no grouping; a minus sign stays. Stored values and the
// state dump keep ASCII digits.
std::u16string PersianDigits(std::u16string text);
inline std::u16string ToPersianDigits(long long number) { return PersianDigits(ToU16(number)); }

}  // namespace engine
