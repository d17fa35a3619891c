#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/GameState.h"

namespace Tolvane::GameStateManagement {

// One node of the state tree derived from the state names. The tree owns its nodes (each
// group owns its subgroups); `parent` only points back up.
class GameStateGroup {
 public:
  std::string title;  // full path, pieces joined with "__"; "ROOT" for the root
  std::vector<std::unique_ptr<GameStateGroup>> subgroups;  // in order of first creation
  std::vector<GameState> substates;  // every state in this group or below, in value order
  int32_t depth = 0;
  GameStateGroup* parent = nullptr;  // none for the root
};

}  // namespace Tolvane::GameStateManagement
