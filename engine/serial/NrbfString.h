#pragma once
// One string in the .NET binary record format (MS-NRBF), the outer layer of
// the profile file:
//
//   00 | 01 00 00 00 | FF FF FF FF | 01 00 00 00 | 00 00 00 00   header:
//        root id 1     header id -1  major 1       minor 0
//   06 | 01 00 00 00 | len (7-bit groups, low first) | UTF-8 bytes    string
//   0B                                                              end
#include <string>
#include <string_view>

namespace engine {

// Bytes of a stream holding `utf8` as its single root string.
std::string WriteNrbfString(std::string_view utf8);

// The text of such a stream. Throws std::runtime_error with the reason when
// the bytes are anything else: wrong record type or header values, a root
// that is not the string, a truncated record, a length prefix longer than
// five bytes or above 2^31-1, text that runs past the end, or bytes after
// the message-end record.
std::string ReadNrbfString(std::string_view bytes);

}  // namespace engine
