/*
 * Builds GUID text from 16 random bytes. NewGuid takes two 64-bit draws and NewUniqueGuid four
 * 32-bit ones; both finish in FormatGuid, which alters the caller's array in place.
 */
#include "platform/core/Guid.h"

#include <cstdint>
#include <random>

#include "platform/core/Random.h"

namespace platform {
namespace {

std::string FormatGuid(uint8_t (&bytes)[16]) {
  // Fixed bits replace random ones: 0xff in byte 6 becomes 0x4f, and 0xff in byte 8 becomes 0xbf.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += hex[bytes[i] >> 4];
    text += hex[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::string NewGuid() {
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t r = Random::NextU64();
    for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<uint8_t>(r >> (8 * b));
  }
  return FormatGuid(bytes);
}

std::string NewUniqueGuid() {
  std::random_device entropy;
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t r = entropy();
    for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(r >> (8 * b));
  }
  return FormatGuid(bytes);
}

}  // namespace platform
