#include "prototype/PrototypeWarpRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "prototype/WarpPointDeform.h"

void RegisterPrototypeWarpComponents() {
  using Tolvane::WarpPointDeform;
  // The weights, `isDirty` and the weight-time positions are not content: they belong to one
  // mesh shape and one set of control points and are worked out from them, so a file (or a
  // copy of a live object) that carried them could only carry tables that do not fit.
  platform::RegisterComponent<WarpPointDeform>("WarpPointDeform")
      .Field("target", &WarpPointDeform::target)
      .Field("calculateWeightsOnStart", &WarpPointDeform::calculateWeightsOnStart)
      .Field("autoRecalculateWeights", &WarpPointDeform::autoRecalculateWeights)
      .Field("deformMeshOnUpdate", &WarpPointDeform::deformMeshOnUpdate)
      .Field("recalculateNormalsOnDeform", &WarpPointDeform::recalculateNormalsOnDeform)
      .Field("multiplier", &WarpPointDeform::multiplier, -1000, 1000)
      // Past 8 the weights of points a few hundred units away fall below float's range.
      .Field("power", &WarpPointDeform::power, 0, 8);
}
