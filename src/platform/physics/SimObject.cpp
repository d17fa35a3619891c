#include "platform/physics/SimObject.h"

#include "platform/physics/Collider.h"

namespace platform {

void ColliderList::emplace_back(Collider& c) {
  if (heap_.empty() && size_ < kInline) {
    inline_[size_++] = Ref<Collider>(c);
    return;
  }
  if (heap_.empty()) heap_.assign(inline_, inline_ + size_);
  heap_.emplace_back(c);
  ++size_;
}

Collider* SimObject::ColliderAt(int childIndex) const {
  if (colliders.empty()) return nullptr;
  size_t i = 0;
  if (compound) {
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= colliders.size()) return nullptr;
    i = static_cast<size_t>(childIndex);
  }
  Collider* c = colliders[i].get();
  // A collider that left is still listed until the body's shape is rebuilt.
  return c && c->sim_ == this ? c : nullptr;
}

}  // namespace platform
