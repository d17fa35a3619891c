#include "platform/physics/BreakablePiece.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void BreakablePiece::OnEnable() {
  // Before the body's own enable hook this only marks it to start asleep.
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->Sleep();
}

}  // namespace platform
