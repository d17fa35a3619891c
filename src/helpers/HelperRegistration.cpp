/*
 * Ties each helper component type to the name, and where needed the fields, by which content
 * refers to it. The strings carry no C++ namespace, so they are independent of where a class is
 * declared, and renaming one cuts off content that uses the old name.
 */
#include "helpers/HelperRegistration.h"

#include "helpers/Duplicator.h"
#include "helpers/FPSCounter.h"
#include "helpers/FPSDisplay.h"
#include "helpers/RememberInitialPosition.h"
#include "helpers/SceneObjectPool.h"
#include "helpers/SetTargetFramerate.h"
#include "helpers/SmoothedTransform.h"
#include "platform/content/ComponentRegistry.h"

void RegisterHelperComponents() {
  platform::RegisterComponent<SceneObjectPool>("SceneObjectPool")
      .Field("source", &SceneObjectPool::source)
      .Field("preallocate", &SceneObjectPool::preallocate, 0, 10000)
      .Field("enableParenting", &SceneObjectPool::enableParenting)
      .Field("parent", &SceneObjectPool::parent);
  // No fields are listed: the prototype link and the pool are runtime state, filled in by
  // TakeOrCopy and AddToPool.
  platform::RegisterComponent<Tolvane::Helpers::Duplicator>("Duplicator");
  platform::RegisterComponent<Tolvane::Helpers::SetTargetFramerate>("SetTargetFramerate")
      .Field("targetFrameRate", &Tolvane::Helpers::SetTargetFramerate::targetFrameRate, -1, 1000);
  // measureInterval is read in OnStart, when the timer is built; skipFirstMeasures is read there
  // and again on each Reset.
  platform::RegisterComponent<FPSCounter>("FPSCounter")
      .Field("measureInterval", &FPSCounter::measureInterval, 0.01, 3600)
      .Field("skipFirstMeasures", &FPSCounter::skipFirstMeasures, 0, 1e6);
  platform::RegisterComponent<Tolvane::Helpers::FPSDisplay>("FPSDisplay");
  platform::RegisterComponent<Tolvane::Helpers::RememberInitialPosition>("RememberInitialPosition");
  platform::RegisterComponent<Tolvane::Helpers::SmoothedTransform>("SmoothedTransform")
      .Field("positionHistoryLength", &Tolvane::Helpers::SmoothedTransform::positionHistoryLength,
             1, 10000)
      .Field("quaternionHistoryLength",
             &Tolvane::Helpers::SmoothedTransform::quaternionHistoryLength, 1, 10000);
}
