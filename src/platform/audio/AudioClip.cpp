/*
 * Turns a WAV file under the content root into a shared description of its sound without decoding
 * any samples. Loading resolves the path, looks in a process-wide cache and, on a miss, walks the
 * file's chunks to the sample data, checks the format and derives the length. Content fields go
 * through the same load, so JSON and code that name one file share one clip.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <utility>

#include "platform/content/ContentError.h"

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAVE numbers are little-endian, so assembling them byte by byte works on any host. Each byte is
// widened first, because a top byte of 0x80 or more shifted as a plain int would reach the sign
// bit.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// The fields of a "fmt " chunk; extensible files name their real format in the sub-format
// GUID, whose first two bytes are the plain format tag.
WavFormat ReadFormat(const std::string& body, const std::string& name) {
  if (body.size() < 16) throw ContentError(name, "", "", "the WAVE \"fmt \" chunk is too short");
  const auto* p = reinterpret_cast<const unsigned char*>(body.data());
  WavFormat f{U16(p), U16(p + 2), U32(p + 4), U16(p + 12), U16(p + 14)};
  if (f.tag == kFormatExtensible) {
    // The sub-format GUID starts at byte 24, so its first two bytes need 26.
    if (body.size() < 26)
      throw ContentError(name, "", "", "the extensible WAVE \"fmt \" chunk is too short");
    f.tag = U16(p + 24);
  }
  return f;
}

}  // namespace

AudioClip::AudioClip(std::filesystem::path file, int sampleRate, int channels, int bitsPerSample,
                     long long frames)
    : file_(std::move(file)),
      sampleRate_(sampleRate),
      channels_(channels),
      bitsPerSample_(bitsPerSample),
      frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::filesystem::path& file,
                                              const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(name, "", "", "cannot open file " + file.string());
  in.seekg(0, std::ios::end);
  const long long fileSize = static_cast<long long>(in.tellg());
  in.seekg(0);

  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
      std::string(riff.begin() + 8, riff.end()) != "WAVE")
    throw ContentError(name, "", "", "not a RIFF/WAVE file");

  bool haveFormat = false;
  WavFormat format;
  long long dataBytes = -1;
  std::array<unsigned char, 8> header{};
  // The walk ends at the first "data" chunk, so "fmt " has to come before it, or when no full
  // 8-byte header is left. Other chunks are stepped over.
  while (dataBytes < 0 && in.read(reinterpret_cast<char*>(header.data()), header.size())) {
    const std::string id(header.begin(), header.begin() + 4);
    const long long size = U32(header.data() + 4);
    const long long start = static_cast<long long>(in.tellg());
    if (id == "fmt ") {
      if (size > 1024) throw ContentError(name, "", "", "the WAVE \"fmt \" chunk is too long");
      std::string body(static_cast<size_t>(size), '\0');
      if (!in.read(body.data(), size))
        throw ContentError(name, "", "", "the WAVE \"fmt \" chunk is cut short");
      format = ReadFormat(body, name);
      haveFormat = true;
    } else if (id == "data") {
      // A file cut short (or streamed with an unknown size) plays what it holds.
      dataBytes = std::min(size, fileSize - start);
    }
    // Counting from the chunk's start works whether or not its body was read. A 5-byte body
    // starting at 20 puts the next header at 20 + 5 + 1 = 26.
    in.seekg(start + size + (size & 1));  // chunks are padded to an even length
  }

  if (!haveFormat) throw ContentError(name, "", "", "the WAVE file has no \"fmt \" chunk");
  if (dataBytes < 0) throw ContentError(name, "", "", "the WAVE file has no \"data\" chunk");
  if (format.tag != kFormatPcm && format.tag != kFormatFloat)
    throw ContentError(name, "", "",
                       "unsupported WAVE format " + std::to_string(format.tag) +
                           " (integer PCM or float samples only)");
  // A block must hold exactly one sample per channel: 16-bit stereo needs 2 * 2 = 4 bytes. With
  // channels and bits nonzero, a matching block is nonzero too, which the division below relies
  // on.
  if (format.channels == 0 || format.sampleRate == 0 || format.bitsPerSample == 0 ||
      format.bitsPerSample % 8 != 0 ||
      format.blockAlign != format.channels * (format.bitsPerSample / 8))
    throw ContentError(
        name, "", "",
        "the WAVE format makes no sound (channels " + std::to_string(format.channels) + ", rate " +
            std::to_string(format.sampleRate) + " Hz, " + std::to_string(format.bitsPerSample) +
            " bits, block " + std::to_string(format.blockAlign) + " bytes)");
  // The integer division drops a trailing partial block: with 4-byte blocks, 176403 bytes give
  // 44100 frames.
  return std::make_shared<AudioClip>(file, static_cast<int>(format.sampleRate), format.channels,
                                     format.bitsPerSample, dataBytes / format.blockAlign);
}

Asset<AudioClip> LoadAudioClip(const std::string& path) {
  if (path.empty()) throw ContentError("", "", "", "empty asset path");
  // Keyed by the resolved file, so that engines with different content folders never share.
  static std::map<std::string, std::shared_ptr<const AudioClip>> loaded;
  const std::filesystem::path file = (ContentRoot() / path).lexically_normal();
  // The map owns its clips, so they stay loaded until the process ends. If ReadWav throws, the
  // entry stays null and the next call reads the file again.
  auto& clip = loaded[file.string()];
  if (!clip) clip = AudioClip::ReadWav(file, path);
  return Asset<AudioClip>(clip, path);
}

void FieldCodec<Asset<AudioClip>>::Read(const nlohmann::json& j, Asset<AudioClip>& out,
                                        const ReadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  ctx.ExpectString(j);
  try {
    out = LoadAudioClip(j.get<std::string>());
  } catch (const ContentError& e) {
    ctx.Rethrow(e);
  }
}

nlohmann::json FieldCodec<Asset<AudioClip>>::Write(const Asset<AudioClip>& value,
                                                   const WriteContext&) {
  // An empty asset becomes null, which Read turns back into an empty asset.
  return value ? nlohmann::json(value.path()) : nlohmann::json();
}

}  // namespace platform
