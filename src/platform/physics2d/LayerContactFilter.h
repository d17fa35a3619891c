#pragma once

// Private to the physics2d module (it includes Box2D; see Physics2DSimRecords.h).

#include <array>
#include <cstdint>

#include <box2d/box2d.h>

namespace platform {

// Bit b of masks[a]: whether layer a collides with layer b (the engine's layer numbers).
using LayerMasks = std::array<uint32_t, 32>;

// Layers outside the matrix always collide.
bool LayersCollide(const LayerMasks& masks, int a, int b);

// Decides which fixture pairs Box2D looks at: the layer matrix of the bodies' objects.
class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const LayerMasks& masks) : masks_(masks) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const LayerMasks& masks_;
};

}  // namespace platform
