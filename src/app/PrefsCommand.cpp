#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>

#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;
using platform::PrefsStore;

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool escapeQuote) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += escapeQuote ? "\\\"" : "\"";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", byte);
          out += hex;
        } else {
          out += c;
        }
    }
  }
}

std::string FormatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Shortest round-trip text; a whole number gets ".0" so it does not read as an int.
  if (text.find_first_of(".eni") == std::string::npos) text += ".0";
  return text;
}

std::string FormatEntry(const platform::PrefEntry& entry) {
  std::string line;
  AppendEscaped(line, entry.key, false);
  line += " = ";
  if (const int* i = std::get_if<int>(&entry.value)) {
    line += std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&entry.value)) {
    line += FormatFloat(*f);
  } else {
    line += '"';
    AppendEscaped(line, std::get<std::string>(entry.value), true);
    line += '"';
  }
  return line;
}

bool StoreExists(const fs::path& dataDir) {
  std::error_code ec;
  const fs::path store = PrefsStore::StorePath(dataDir);
  const bool exists = fs::exists(store, ec);
  if (ec) throw std::runtime_error("cannot look for \"" + store.string() + "\": " + ec.message());
  return exists;
}

int ReportFailure(const char* command, const std::exception& e) {
  std::cerr << "peloton: " << command << ": " << e.what() << '\n';
  return 1;
}

}  // namespace

int RunPrefsDump(const fs::path& dataDir, std::ostream& out) {
  try {
    if (!StoreExists(dataDir)) return 0;
    const PrefsStore store(dataDir, PrefsStore::OpenMode::Existing);
    for (const platform::PrefEntry& entry : store.Entries()) out << FormatEntry(entry) << '\n';
    out.flush();
    return 0;
  } catch (const std::exception& e) {
    return ReportFailure("prefs dump", e);
  }
}

int RunPrefsReset(const fs::path& dataDir, std::ostream& out) {
  try {
    if (!StoreExists(dataDir)) {
      out << "nothing to remove\n";
      return 0;
    }
    PrefsStore store(dataDir);
    const auto entries = store.Entries();
    if (entries.empty()) out << "nothing to remove\n";
    for (const platform::PrefEntry& entry : entries)
      out << "removing " << FormatEntry(entry) << '\n';
    store.DeleteAll();
    out.flush();
    return 0;
  } catch (const std::exception& e) {
    return ReportFailure("prefs reset", e);
  }
}
