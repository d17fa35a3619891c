#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Hand-made RIFF/WAVE files for the audio tests, well formed or broken on purpose.
namespace wav {

inline void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put32(out, static_cast<uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out += '\0';
  return out;
}

inline std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string body;
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  Put16(body, tag);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * block);
  Put16(body, block);
  Put16(body, bits);
  return Chunk("fmt ", body);
}

// A RIFF/WAVE file around the given chunks.
inline std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

// Mono 16-bit PCM of `frames` frames of silence.
inline std::string Pcm16(uint32_t rate, uint32_t frames) {
  return Riff(Format(1, 1, rate, 16) + Chunk("data", std::string(frames * 2, '\0')));
}

inline void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace wav
