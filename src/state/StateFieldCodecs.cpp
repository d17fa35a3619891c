/*
 * Converts state configurations and shared state lists between JSON and their C++ fields,
 * rejecting unknown keys and out-of-range timeouts.
 */
#include "state/StateFieldCodecs.h"

#include <string>

namespace platform {

using Tolvane::GameStateManagement::GameStateConfig;

void FieldCodec<GameStateConfig>::Read(const nlohmann::json& j, GameStateConfig& out,
                                       const ReadContext& ctx) {
  ctx.ExpectObject(j);
  for (const auto& [key, value] : j.items()) {
    // Extends the field path by the key, so an error inside field "x" is reported at
    // "x.hideTimeout".
    const ReadContext at = ctx.WithField(ctx.field() + "." + key);
    if (key == "state") {
      FieldCodec<Tolvane::GameStateManagement::GameState>::Read(value, out.state, at);
    } else if (key == "hideTimeout") {
      FieldCodec<float>::Read(value, out.hideTimeout, at);
      // Both ends are allowed: 0 and 600 pass, -0.5 and 600.5 fail.
      if (out.hideTimeout < 0) at.Fail("hideTimeout must not be negative");
      // The state machine waits this long between leaving one state and entering the next.
      if (out.hideTimeout > 600) at.Fail("hideTimeout must be 600 seconds or less");
    } else {
      ctx.Fail("unknown key \"" + key + "\" (one of: \"state\", \"hideTimeout\")");
    }
  }
}

nlohmann::json FieldCodec<GameStateConfig>::Write(const GameStateConfig& value,
                                                  const WriteContext& ctx) {
  // Each inner pair starts with a string, so nlohmann::json builds an object here, not an array of
  // arrays.
  return {{"state", FieldCodec<Tolvane::GameStateManagement::GameState>::Write(value.state, ctx)},
          {"hideTimeout", FieldCodec<float>::Write(value.hideTimeout, ctx)}};
}

using StateList = std::shared_ptr<std::vector<Tolvane::GameStateManagement::GameState>>;
using StateVector = std::vector<Tolvane::GameStateManagement::GameState>;

void FieldCodec<StateList>::Read(const nlohmann::json& j, StateList& out, const ReadContext& ctx) {
  // Fills a new list before touching out, so an exception while reading leaves the old list in
  // place and other holders of that list see no change.
  auto list = std::make_shared<StateVector>();
  FieldCodec<StateVector>::Read(j, *list, ctx);
  out = std::move(list);
}

void FieldCodec<StateList>::Copy(const StateList& from, StateList& to, const CopyContext&) {
  // Copies the elements, not the pointer, so later edits to one list do not reach the other; null
  // stays null.
  to = from ? std::make_shared<StateVector>(*from) : nullptr;
}

nlohmann::json FieldCodec<StateList>::Write(const StateList& value, const WriteContext& ctx) {
  // A null pointer is written as JSON null, which keeps it distinct from an empty list.
  return value ? FieldCodec<StateVector>::Write(*value, ctx) : nlohmann::json();
}

}  // namespace platform
