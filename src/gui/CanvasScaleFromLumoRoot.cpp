#include "gui/CanvasScaleFromLumoRoot.h"

#include "gui/RequireComponent.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/ui/CanvasScaler.h"

namespace Tolvane::GUI {

void CanvasScaleFromLumoRoot::Follow() {
  auto& scaler = RequireComponent<platform::CanvasScaler>(*this, "CanvasScaler");
  platform::GameObject* go = root.get();
  const platform::LumoRoot* lumo = go ? go->GetComponent<platform::LumoRoot>() : nullptr;
  if (!lumo) {
    throw std::runtime_error("missing component \"LumoRoot\" on the root of scene object \"" +
                             gameObject().name() + "\"");
  }
  scaler.uiScaleMode = platform::CanvasScaleMode::ConstantPixelSize;
  scaler.scaleFactor = lumo->PixelsPerUnit(platform::Engine::Get().screenSize());
}

// On showing, so the first frame's presses already land right, and in every frame step for
// a window resized meanwhile.
void CanvasScaleFromLumoRoot::OnEnable() {
  Follow();
}

void CanvasScaleFromLumoRoot::OnFrame() {
  Follow();
}

}  // namespace Tolvane::GUI
