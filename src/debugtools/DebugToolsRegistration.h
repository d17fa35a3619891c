#pragma once

// Makes the debug and scene conveniences loadable from content: SimpleCameraController,
// CanvasScalerFlipper, LumoSetSpritesAlpha, HierarchyHighlighter (and its FontStyle names).
void RegisterDebugToolComponents();
