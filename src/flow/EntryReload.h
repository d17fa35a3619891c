#pragma once

#include "state/GameState.h"

// The one way out of a level screen: cover the screen with the fullscreen mask, wait 0.6 s,
// preset the state the next state manager starts in, and load the entry scene "Entry"
// (replacing everything). The end screen's restart and menu return and the level select's
// buttons all go through here. A level still open when the scene is left (never won or
// lost) is closed as an exit just before the load. The wait runs on the player's clock, so a
// reload asked for while the game is paused goes ahead.
//
// Only one reload can be on its way: while one is pending (from the request until the new
// scene has loaded), further requests are ignored. A second reload would meet the level the
// first one's scene has already opened.
namespace EntryReload {

inline constexpr float kMaskFadeSeconds = 0.5f;
inline constexpr float kDelaySeconds = 0.6f;

// Starts a reload with `preset` as the next initial state; false (and nothing done) while
// another one is pending.
bool Request(Tolvane::GameStateManagement::GameState preset);
bool IsPending();

}  // namespace EntryReload
