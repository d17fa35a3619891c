#pragma once

// Makes the fullscreen masks, input targets, state buttons and panel stacking loadable from
// content.
void RegisterGuiComponents();
