/*
 * Hands targetFrameRate to the engine in OnCreate alone, so later changes to the field are not
 * passed on.
 */
#include "helpers/SetTargetFramerate.h"

#include "platform/core/Engine.h"

namespace Tolvane::Helpers {

void SetTargetFramerate::OnCreate() {
  platform::Engine::Get().SetTargetFrameRate(targetFrameRate);
}

}  // namespace Tolvane::Helpers
