#pragma once

// Registers the game flow's components (gameplay controller, overlay, end screen, menus,
// level select) for content, with their execution orders.
void RegisterFlowComponents();
