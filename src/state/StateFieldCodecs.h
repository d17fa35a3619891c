#pragma once

#include "platform/content/FieldCodec.h"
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

}  // namespace platform
