#pragma once

#include <array>
#include <cstdint>
#include <ostream>

namespace Tolvane::GameStateManagement {

// The application states. Scenes, state configurations and buttons store these numbers, so
// they never change; the gaps leave room between the groups. A double underscore in a name
// separates levels of the state tree ("GAME__END__SUCCESS" lies in GAME__END, in GAME).
enum class GameState : int32_t {
  ENTRY = 0,
  MAIN_MENU = 100,
  GAME__WAITING = 150,
  GAME__PLAYING = 200,
  GAME__END__SUCCESS = 300,
  GAME__END__FAILURE = 400,
  SHOP = 500,
  LEVEL_SELECT = 600,
};

// Every state, in ascending value order.
inline constexpr std::array<GameState, 8> kAllGameStates = {
    GameState::ENTRY,         GameState::MAIN_MENU,          GameState::GAME__WAITING,
    GameState::GAME__PLAYING, GameState::GAME__END__SUCCESS, GameState::GAME__END__FAILURE,
    GameState::SHOP,          GameState::LEVEL_SELECT,
};

// The value name; a number that names no state (a broken scene) reads "UNDEFINED".
constexpr const char* ToString(GameState state) {
  switch (state) {
    case GameState::ENTRY:
      return "ENTRY";
    case GameState::MAIN_MENU:
      return "MAIN_MENU";
    case GameState::GAME__WAITING:
      return "GAME__WAITING";
    case GameState::GAME__PLAYING:
      return "GAME__PLAYING";
    case GameState::GAME__END__SUCCESS:
      return "GAME__END__SUCCESS";
    case GameState::GAME__END__FAILURE:
      return "GAME__END__FAILURE";
    case GameState::SHOP:
      return "SHOP";
    case GameState::LEVEL_SELECT:
      return "LEVEL_SELECT";
  }
  return "UNDEFINED";
}

// True when the number is one of the states (for checking stored numbers).
constexpr bool IsGameState(int32_t value) {
  for (GameState s : kAllGameStates)
    if (static_cast<int32_t>(s) == value) return true;
  return false;
}

inline std::ostream& operator<<(std::ostream& out, GameState state) {
  return out << ToString(state);
}

}  // namespace Tolvane::GameStateManagement
