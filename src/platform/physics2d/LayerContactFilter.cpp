/*
 * Answers Box2D's question whether two fixtures may touch, from their owners' layers and a bit
 * matrix.
 */
#include "platform/physics2d/LayerContactFilter.h"

#include "platform/physics2d/Physics2DSimRecords.h"

namespace platform {

bool LayersCollide(const LayerMasks& masks, int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  // Only a's row is read, so both rows must agree for order not to matter.
  return ((masks[a] >> b) & 1u) != 0;
}

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const auto* ca = reinterpret_cast<const Collider2DSim*>(a->GetUserData().pointer);
  const auto* cb = reinterpret_cast<const Collider2DSim*>(b->GetUserData().pointer);
  return ca && cb && LayersCollide(masks_, ca->owner->layer, cb->owner->layer);
}

}  // namespace platform
