/*
 * Runs Base64 through OpenSSL's block functions, piece by piece, appending each result to one
 * string. Pieces before the last hold whole groups, so encoding puts no padding in the middle.
 */
#include <openssl/evp.h>

#include <stdexcept>

#include "engine/crypto/Base64Blocks.h"

namespace engine::base64 {
namespace {

// OpenSSL counts in int: long texts go through in pieces of whole groups.
constexpr size_t kPiece = 3 << 20;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string EncodeBlocks(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::string_view piece = bytes.substr(at, kPiece);
    const size_t start = out.size();
    // The extra byte is cut off again below, so the next piece starts right after this one's text.
    out.resize(start + (piece.size() + 2) / 3 * 4 + 1);  // and the terminating NUL
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start), Bytes(piece),
                                  static_cast<int>(piece.size()));
    out.resize(start + static_cast<size_t>(n));
  }
  return out;
}

std::string DecodeBlocks(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  // The encoded length of kPiece bytes: 3145728 / 3 * 4 = 4194304 characters, a multiple of four,
  // so no group is split.
  const size_t piece4 = kPiece / 3 * 4;
  for (size_t at = 0; at < text.size(); at += piece4) {
    const std::string_view piece = text.substr(at, piece4);
    const size_t start = out.size();
    out.resize(start + piece.size() / 4 * 3);
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + start), Bytes(piece), static_cast<int>(piece.size()));
    // The count includes the bytes written for padding, so even "TQ==" must report 3 here before
    // being cut to 1 below.
    if (n < 0 || static_cast<size_t>(n) != piece.size() / 4 * 3) throw std::runtime_error("OpenSSL refused the Base64 text");
  }
  // OpenSSL writes a zero byte for each "=" of the padding.
  if (text.ends_with("==")) out.resize(out.size() - 2);
  else if (text.ends_with('=')) out.resize(out.size() - 1);
  return out;
}

}  // namespace engine::base64
