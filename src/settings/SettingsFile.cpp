#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";

// Closes the descriptor however the function leaves.
struct FileDescriptor {
  // Needs a single owner: a copy would close the same descriptor twice.
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The whole file, or the reason it cannot be read.
struct FileText {
  std::string text;
  std::string error;  // empty when read
};

FileText ReadWhole(const fs::path& path) {
  FileDescriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return {{}, std::strerror(errno)};
  FileText result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n == 0) return result;
    if (n < 0) {
      // A signal interrupted the read before any data arrived, so it is tried again.
      if (errno == EINTR) continue;
      return {{}, std::strerror(errno)};
    }
    result.text.append(buffer, static_cast<size_t>(n));
  }
}

// write may take only part of the text: if 60 of 100 bytes go out, the next call starts at 60 with
// 40 left. On false, errno still holds the reason.
bool WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// A rename is only durable once the folder that holds the name is on the disk too.
void SyncFolder(const fs::path& folder) {
  FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // A failure here is ignored, as the rename has already taken place.
  if (dir.fd >= 0) ::fsync(dir.fd);
}

// Puts `text` at `path` whole or not at all: written beside it, flushed, then renamed over it.
// Returns why it failed, or an empty string; on a failure the old file at `path` stays.
std::string ReplaceWhole(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return ec.message();
  const fs::path temp = path.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  {
    FileDescriptor out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) return std::strerror(errno);
    if (!WriteAll(out.fd, text) || ::fsync(out.fd) != 0) {
      const std::string why = std::strerror(errno);
      fs::remove(temp, ec);
      return why;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    const std::string why = ec.message();
    std::error_code ignored;
    fs::remove(temp, ignored);
    return why;
  }
  SyncFolder(path.parent_path());
  return {};
}

// A value as the warning quotes it: enough to recognise, never a screenful.
std::string Shortened(std::string text) {
  constexpr size_t kMost = 40;
  if (text.size() > kMost) text = text.substr(0, kMost) + "...";
  return text;
}

// Reads one setting into `out`; a value of the wrong kind keeps the default and says so.
class Reader {
 public:
  Reader(const fs::path& path, const nlohmann::json& object) : path_(path), object_(object) {}

  void Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Reject(key, "true or false");
    out = value->get<bool>();
  }

  void Fraction(const char* key, float& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_number()) return Reject(key, "a number from 0 to 1");
    const double number = value->get<double>();
    // Out of range is rejected, not clamped: 1.5 leaves the default, while 0 and 1 pass.
    if (!std::isfinite(number) || number < 0 || number > 1)
      return Reject(key, "a number from 0 to 1");
    out = static_cast<float>(number);
  }

  // A window size: a whole number of pixels from 100 to 16384, or 0 for none chosen.
  void WindowSide(const char* key, int& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_number_integer()) return Reject(key, "a whole number of pixels");
    const int64_t number = value->get<int64_t>();
    if (number != 0 && (number < 100 || number > 16384))
      return Reject(key, "0 or from 100 to 16384 pixels");
    out = static_cast<int>(number);
  }

  bool rejected() const { return rejected_; }

 private:
  // A missing key gives null, and the caller keeps the default without a warning.
  const nlohmann::json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Reject(const char* key, const char* expected) {
    rejected_ = true;
    // at needs the key to exist, which holds because callers reject only a value they found.
    platform::Log::Warning("settings: " + path_.string() + ": \"" + key + "\" must be " + expected +
                           ", not " + Shortened(object_.at(key).dump()) + "; using the default");
  }

  // Both references are borrowed, so the path and the JSON must outlive the Reader.
  const fs::path& path_;
  const nlohmann::json& object_;
  bool rejected_ = false;
};

// The float's nearest short decimal, so the file says 0.7 and not 0.699999988079071.
double Rounded(float fraction) {
  // 0.7f times 1000 is about 699.99999, which rounds to 700 and gives 0.7; 0.12345 is saved as
  // 0.123.
  return std::round(static_cast<double>(fraction) * 1000.0) / 1000.0;
}

bool IsKnownKey(const std::string& key) {
  return key == "fullscreen" || key == "effectsVolume" || key == "muted" || key == "vibration" ||
         key == "windowWidth" || key == "windowHeight";
}

}  // namespace

SettingsFile::SettingsFile(const fs::path& dataDir) : path_(dataDir / kFileName) {}

fs::path SettingsFile::brokenCopyPath() const {
  return path_.string() + ".broken";
}

Settings SettingsFile::Load() const {
  Settings settings;
  std::error_code ec;
  if (!fs::exists(path_, ec) && !ec) return settings;  // a first start

  // Keeps what the player had where the next save cannot overwrite it; says where, or why
  // it could not, for the one warning about the file.
  auto keepBrokenCopy = [&]() -> std::string {
    const fs::path copy = brokenCopyPath();
    std::error_code copyError;
    if (fs::is_directory(copy, copyError))
      return "; the old file could not be kept as " + copy.string() +
             ", which is a folder: move it away";
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing, copyError);
    if (copyError)
      return "; the old file could not be kept as " + copy.string() + ": " + copyError.message();
    return " (the old file is kept as " + copy.string() + ")";
  };

  const FileText file = ReadWhole(path_);
  if (!file.error.empty()) {
    platform::Log::Warning("settings: cannot read " + path_.string() + ": " + file.error +
                           "; using the default settings" + keepBrokenCopy());
    return settings;
  }
  nlohmann::json json;
  std::string fault;
  try {
    // The content reader's parser: a key given twice is named, not silently the last one.
    json = platform::ParseJsonText(file.text, path_.string());
  } catch (const platform::ContentError& e) {
    fault = e.message().starts_with("JSON syntax error") ? path_.string() + " is not valid JSON"
                                                         : e.what();
  }
  if (fault.empty() && !json.is_object()) fault = path_.string() + " is not a JSON object";
  if (!fault.empty()) {
    platform::Log::Warning("settings: " + fault + "; using the default settings" +
                           keepBrokenCopy());
    return settings;
  }

  Reader reader(path_, json);
  reader.Bool("fullscreen", settings.fullscreen);
  reader.Fraction("effectsVolume", settings.effectsVolume);
  reader.Bool("muted", settings.muted);
  reader.Bool("vibration", settings.vibration);
  reader.WindowSide("windowWidth", settings.windowWidth);
  reader.WindowSide("windowHeight", settings.windowHeight);
  if (settings.windowWidth == 0 || settings.windowHeight == 0)
    settings.windowWidth = settings.windowHeight = 0;  // half a size is none
  if (reader.rejected())
    if (const std::string kept = keepBrokenCopy(); kept.starts_with(";"))
      platform::Log::Warning("settings: " + kept.substr(2));
  for (const auto& [key, value] : json.items())
    if (!IsKnownKey(key))
      platform::Log::Warning("settings: " + path_.string() + ": unknown setting \"" + key +
                             "\" ignored");
  return settings;
}

bool SettingsFile::Save(const Settings& settings) const {
  auto fail = [&](const std::string& why) {
    platform::Log::Warning("settings: cannot write " + path_.string() + ": " + why);
    return false;
  };
  nlohmann::json json = {{"fullscreen", settings.fullscreen},
                         {"effectsVolume", Rounded(settings.effectsVolume)},
                         {"muted", settings.muted},
                         {"vibration", settings.vibration}};
  if (settings.windowWidth > 0 && settings.windowHeight > 0) {
    json["windowWidth"] = settings.windowWidth;
    json["windowHeight"] = settings.windowHeight;
  }
  if (const std::string why = ReplaceWhole(path_, json.dump(2) + "\n"); !why.empty())
    return fail(why);
  platform::host::FilesChanged();
  return true;
}

fs::path SettingsFile::MoveFromDataFolder(const fs::path& dataDir, const fs::path& configDir) {
  const fs::path from = dataDir / kFileName;
  const fs::path to = configDir / kFileName;
  std::error_code ec;
  if (!fs::is_regular_file(from, ec) || fs::equivalent(dataDir, configDir, ec)) return configDir;
  if (fs::exists(to, ec)) {
    // A move that stopped after the copy: the old file goes once it is the same as the new.
    const FileText old = ReadWhole(from), moved = ReadWhole(to);
    if (old.error.empty() && moved.error.empty() && old.text == moved.text) fs::remove(from, ec);
    return configDir;
  }
  auto fail = [&](const std::string& why) {
    platform::Log::Warning("settings: cannot move " + from.string() + " to " + to.string() + ": " +
                           why + "; the settings stay where they are");
    return dataDir;
  };
  const FileText old = ReadWhole(from);
  if (!old.error.empty()) return fail(old.error);
  if (const std::string why = ReplaceWhole(to, old.text); !why.empty()) return fail(why);
  fs::remove(from, ec);  // only now: until here the old file is the one that counts
  platform::Log::Info("settings: moved " + from.string() + " to " + to.string());
  return configDir;
}
