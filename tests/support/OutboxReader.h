#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// The lines of an analytics outbox file, each parsed as ordered JSON (an unparsable line
// becomes a JSON null, so a test sees it instead of losing it). None when there is no file.
inline std::vector<nlohmann::ordered_json> ReadOutbox(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    lines.push_back(nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false));
    if (lines.back().is_discarded()) lines.back() = nullptr;
  }
  return lines;
}

// The keys of a JSON object, in their order.
inline std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace testsupport
