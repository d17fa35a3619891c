#pragma once

#include <memory>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "state/GameState.h"
#include "state/GameStateConfig.h"

namespace platform {

// A state configuration in content: {"state": "GAME__END__SUCCESS", "hideTimeout": 0.5}.
// Keys left out keep their defaults; a negative or non-finite hideTimeout is a content error.
template <>
struct FieldCodec<Tolvane::GameStateManagement::GameStateConfig>
    : CopyByValue<Tolvane::GameStateManagement::GameStateConfig> {
  static void Read(const nlohmann::json& j, Tolvane::GameStateManagement::GameStateConfig& out,
                   const ReadContext& ctx);
  static nlohmann::json Write(const Tolvane::GameStateManagement::GameStateConfig& value,
                              const WriteContext& ctx);
};

// A watcher's state list: a JSON array of states. Reading or copying makes a list of its own;
// only a watcher's creation step shares lists (copyToChildren).
template <>
struct FieldCodec<std::shared_ptr<std::vector<Tolvane::GameStateManagement::GameState>>> {
  using List = std::shared_ptr<std::vector<Tolvane::GameStateManagement::GameState>>;
  static void Read(const nlohmann::json& j, List& out, const ReadContext& ctx);
  static void Copy(const List& from, List& to, const CopyContext& ctx);
  static nlohmann::json Write(const List& value, const WriteContext& ctx);
};

}  // namespace platform
