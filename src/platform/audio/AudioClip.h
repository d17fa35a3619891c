#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/FieldCodec.h"

namespace platform {

// Sound data: a WAV file under content/. The clip itself holds only what its header says
// (format and length); the mixer decodes the samples when it first plays the clip, so a
// headless run never touches the audio library and still knows how long every clip lasts.
class AudioClip {
 public:
  AudioClip(std::filesystem::path file, int sampleRate, int channels, int bitsPerSample,
            long long frames);

  // Reads the header of a RIFF/WAVE file; `displayName` is how errors name it. Throws
  // ContentError when the file is missing, is not a WAVE file or describes no sound.
  static std::shared_ptr<AudioClip> ReadWav(const std::filesystem::path& file,
                                            const std::string& displayName);

  const std::filesystem::path& file() const { return file_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int bitsPerSample() const { return bitsPerSample_; }
  long long frames() const { return frames_; }
  // Seconds the clip lasts when played once.
  double length() const { return static_cast<double>(frames_) / sampleRate_; }

 private:
  std::filesystem::path file_;
  int sampleRate_;
  int channels_;
  int bitsPerSample_;
  long long frames_;
};

// The clip at `path` under the content root ("sounds/coin.wav"), read once and then shared.
// Clips are not JSON, so they bypass the JSON asset loaders but share their folder.
Asset<AudioClip> LoadAudioClip(const std::string& path);

// Clips in content: the path of the WAV file, or null for none.
template <>
struct FieldCodec<Asset<AudioClip>> : CopyByValue<Asset<AudioClip>> {
  static void Read(const nlohmann::json& j, Asset<AudioClip>& out, const ReadContext& ctx);
  static nlohmann::json Write(const Asset<AudioClip>& value, const WriteContext& ctx);
};

}  // namespace platform
