#pragma once

// Makes the helper components loadable from content and copyable. Called once at start-up
// by the game's registration, before any scene is read.
void RegisterHelperComponents();
