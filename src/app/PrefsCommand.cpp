#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/prefs/DataFolderLock.h"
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

std::string FormatKey(const std::string& key) {
  std::string text;
  AppendEscaped(text, key, false);
  return text;
}

// A row the game could not have written: what it holds instead, for the tools' messages.
std::string FormatOddRow(const platform::PrefRow& row) {
  return FormatKey(row.key) + " holds " + row.storedAs;
}

int ReportFailure(const char* command, const std::exception& e) {
  std::cerr << "peloton: " << command << ": " << e.what() << '\n';
  return 1;
}

}  // namespace

int RunPrefsDump(const fs::path& dataDir, std::ostream& out) {
  try {
    // Nothing stored is no failure (a game killed before its first write leaves none), but a
    // mistyped --data-dir must not pass for an empty store: it is said on stderr.
    if (!PrefsStore::Exists(dataDir)) {
      std::error_code ec;
      if (!fs::exists(dataDir, ec))
        std::cerr << "peloton prefs dump: there is no store at " << dataDir
                  << ": the folder does not exist (check --data-dir)\n";
      else
        std::cerr << "peloton prefs dump: there is no store in " << dataDir
                  << " yet: the game has stored nothing there\n";
      return 0;
    }
    const PrefsStore store(dataDir, PrefsStore::OpenMode::Existing);
    int odd = 0;
    for (const platform::PrefRow& row : store.Rows()) {
      if (row.value) {
        out << FormatEntry(platform::PrefEntry{row.key, *row.value}) << '\n';
      } else {
        std::cerr << "peloton: prefs dump: " << FormatOddRow(row)
                  << ", which the game never writes; \"peloton prefs reset\" removes it\n";
        ++odd;
      }
    }
    out.flush();
    if (const size_t aside = store.SetAsideCount())
      std::cerr << "peloton prefs dump: " << aside << (aside == 1 ? " row" : " rows")
                << " the game could not read " << (aside == 1 ? "was" : "were")
                << " set aside earlier, in the table " << PrefsStore::kSetAsideTable << " of "
                << store.path() << '\n';
    return odd == 0 ? 0 : 1;
  } catch (const platform::UnreadableStoreError& e) {
    std::cerr << "peloton: prefs dump: " << e.what()
              << "; the game moves it aside and starts a fresh store when it next starts, and "
                 "so does \"peloton prefs reset\"\n";
    return 1;
  } catch (const std::exception& e) {
    return ReportFailure("prefs dump", e);
  }
}

int RunPrefsReset(const fs::path& dataDir, std::ostream& out) {
  try {
    if (!PrefsStore::Exists(dataDir)) {
      out << "nothing to remove\n";
      return 0;
    }
    // Not under a running game, whose progress this would wipe behind its back.
    const platform::DataFolderLock lock(dataDir);
    // An unreadable store is moved aside (with a warning) and a fresh one takes its place.
    PrefsStore store(dataDir);
    // Whatever the rows hold, they are listed and removed: the reset is how a hand-edited
    // store is repaired, so nothing in it may stop the reset.
    const std::vector<platform::PrefRow> rows = store.Rows();
    if (rows.empty()) out << "nothing to remove\n";
    for (const platform::PrefRow& row : rows) {
      if (row.value)
        out << "removing " << FormatEntry(platform::PrefEntry{row.key, *row.value}) << '\n';
      else
        out << "removing " << FormatOddRow(row) << '\n';
    }
    store.DeleteAll();
    out.flush();
    return 0;
  } catch (const std::exception& e) {
    return ReportFailure("prefs reset", e);
  }
}
