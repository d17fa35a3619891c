#pragma once

#include <optional>
#include <vector>

#include "helpers/Event.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tolvane::Helpers {

// A pool built into its template: the original object stays hidden and hands out copies of
// itself, which come back to it with ReturnToPool. Returned copies are handed out again,
// the most recent first.
class Duplicator : public platform::Component {
 public:
  // Raised on an instance each time it is put back into its prototype's pool.
  Event<> OnReturnToPool;
  // The prototype that made this instance; null on the original (or once it is destroyed).
  platform::Ref<Duplicator> _originalPrototype;
  // The prototype's returned instances, inactive; made on the first return.
  std::optional<std::vector<platform::Ref<Duplicator>>> _instancePool;

  bool isOriginalPrototype() const { return !_originalPrototype; }
  Duplicator* originalPrototype() const { return _originalPrototype.get(); }

  // The original hides itself, so the prototype is never seen in play.
  void OnStart() override;
  // Pooled instances lose their Duplicator (their objects stay, inactive): nothing is left
  // to return them to.
  void OnDestroy() override;

  // Called on the prototype: an active instance, the last returned one or a new copy placed
  // under the prototype's parent with the prototype's local position, rotation and scale.
  // Returns that instance's T (null when its object has none).
  template <class T>
  T* Instantiate() {
    return TakeOrCopy().GetComponent<T>();
  }

  // Called on an instance: back into its prototype's pool. On an original it logs an error
  // and destroys the original's object.
  void ReturnToPool();
  // Called on the prototype: deactivates the instance, holds it and raises its
  // OnReturnToPool.
  void AddToPool(Duplicator& instancePrototype);

  // The T of the original prototype (of this object when it is the original).
  template <class T>
  T* GetOriginal() {
    Duplicator* original = isOriginalPrototype() ? this : _originalPrototype.get();
    return original->GetComponent<T>();
  }

 private:
  Duplicator& TakeOrCopy();
};

}  // namespace Tolvane::Helpers
