#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tolvane::GUI {

// Keeps the engine-UI canvas on its object in the units of a widget-toolkit root: one canvas
// unit covers as many pixels as one unit of `root`'s LumoRoot on the screen of the moment
// (the landscape units too). An engine-UI press area laid out with the same numbers as its
// widget-toolkit look (the title's "Levels") then covers that look on every window shape,
// where a CanvasScaler of its own agrees with the root only on a few shapes.
class CanvasScaleFromLumoRoot : public platform::Component {
 public:
  platform::Ref<platform::GameObject> root;  // carries the LumoRoot

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Follow();
};

}  // namespace Tolvane::GUI
