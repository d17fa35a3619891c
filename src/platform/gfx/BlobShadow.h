#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/EnabledList.h"

namespace platform {

// A soft dark oval on the ground under its object (a car), turned with the object's heading.
// It lies `drop` below the object's origin, where the ground is while the object stands on
// it, so it costs no ray cast per frame; in a jump it stays under the object.
class BlobShadow : public Component {
 public:
  glm::vec2 size{1.3f, 2.3f};  // across (x) and along (z) the object, in metres
  float drop = 0.3f;
  float opacity = 0.45f;

  ~BlobShadow() override;

  static const std::vector<BlobShadow*>& Enabled() { return EnabledList<BlobShadow>::items(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EnabledList<BlobShadow>;
  size_t enabledSlot_ = EnabledList<BlobShadow>::kNotListed;
};

}  // namespace platform
