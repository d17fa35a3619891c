#pragma once

#include <vector>

#include "platform/content/ObjectTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Keeps inactive copies of one template for reuse, so that objects that come and go during
// play (the cars of one model) are not created and destroyed each time. The most recently
// returned copy is handed out first; an empty pool makes a new copy. There is no limit.
class SceneObjectPool : public platform::Component {
 public:
  // What the pool copies: a prefab path in content, or an object of the scene.
  platform::ObjectTemplate source;
  // Copies made at start-up.
  int preallocate = 0;
  // Whether held copies are moved under `parent`.
  bool enableParenting = false;
  // The parent of held copies; the pool's own object when null.
  platform::Ref<platform::GameObject> parent;
  // The copies held, inactive; the back is handed out next.
  std::vector<platform::Ref<platform::GameObject>> instances;

  void OnStart() override;

  // Makes copies until the pool holds at least `count`, so that a burst of hand-outs later
  // builds nothing. The copies go under the ones already held, in the order they are made:
  // the pool hands out what it held first, then these oldest first, just as it would have
  // made them on demand. Throws as Pop does when `source` is unset or gone.
  void Reserve(int count);

  // An active object: the last one held, or a new copy of `source` (not parented) when the
  // pool holds none. Held objects that were destroyed meanwhile are skipped. Throws when a
  // copy is needed and `source` is unset or gone.
  platform::GameObject& Pop();
  // Holds `obj`, inactive. Does not check whether it is already held or came from here.
  void Push(platform::GameObject& obj);
  // With enableParenting, moves `i` under `parent` (or the pool's object), keeping its world
  // placement; otherwise leaves it where it is.
  void ParentIfNeeded(platform::GameObject& i);

 private:
  platform::GameObject& MakeCopy();
  // A new copy as the pool holds it: inactive, and parented when the pool parents.
  platform::GameObject& MakeHeldCopy();
};
