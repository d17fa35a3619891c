#pragma once

// Makes the state names and the state components (manager, watchers, responses,
// transitions) loadable from content and copyable. Called once at start-up by the game's
// registration, before any scene is read.
void RegisterStateComponents();
