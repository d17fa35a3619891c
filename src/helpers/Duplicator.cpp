/*
 * Hands out copies of a template object and takes them back for reuse. A request first pops
 * returned instances and clones the template only when no live one is left. The clone is tied to
 * its maker through _originalPrototype, and that link later routes ReturnToPool to the maker's
 * AddToPool. The pool holds Refs that can turn null when an instance is destroyed elsewhere, so
 * each is checked before use.
 */
#include "helpers/Duplicator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Tolvane::Helpers {

using platform::GameObject;

void Duplicator::OnStart() {
  if (isOriginalPrototype()) gameObject().SetActive(false);
}

void Duplicator::OnDestroy() {
  if (!_instancePool) return;
  for (const platform::Ref<Duplicator>& instance : *_instancePool)
    if (Duplicator* d = instance.get()) platform::Engine::Get().Destroy(*d);
}

Duplicator& Duplicator::TakeOrCopy() {
  if (_instancePool) {
    // Entries whose instance is gone are popped and dropped, so the loop ends with a live instance
    // or an empty pool.
    while (!_instancePool->empty()) {
      platform::Ref<Duplicator> held = _instancePool->back();
      _instancePool->pop_back();
      if (Duplicator* instance = held.get()) {
        instance->gameObject().SetActive(true);
        return *instance;
      }
    }
  }
  platform::Transform& from = transform();
  GameObject& copy = platform::Instantiate(gameObject(), from.parent(), false);
  // Screen-space layout rectangles would copy their anchors here; the engine's UI has none
  // on a Duplicator's object yet, so the local placement below is all there is to copy.
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());

  // The copy's Duplicator that corresponds to this one (an object may carry several).
  const std::vector<Duplicator*> mine = gameObject().GetComponents<Duplicator>();
  const std::vector<Duplicator*> theirs = copy.GetComponents<Duplicator>();
  // With two Duplicators on the object and this one second, index is 1 and theirs[1] is its
  // counterpart; this relies on both lists having the same order.
  const auto index = static_cast<size_t>(std::find(mine.begin(), mine.end(), this) - mine.begin());
  if (index >= theirs.size())
    throw std::logic_error("the copy of \"" + gameObject().name() + "\" lost its Duplicator");
  Duplicator& instance = *theirs[index];
  // Linked before the copy is activated, because OnStart deactivates the object of a Duplicator
  // that has no prototype.
  instance._originalPrototype = this;
  copy.SetActive(true);
  return instance;
}

void Duplicator::ReturnToPool() {
  if (Duplicator* prototype = _originalPrototype.get()) {
    prototype->AddToPool(*this);
    return;
  }
  platform::Log::Error(
      "Can't return to pool because the original prototype doesn't exist. Is this prototype the "
      "original?");
  platform::Engine::Get().Destroy(gameObject());
}

void Duplicator::AddToPool(Duplicator& instancePrototype) {
  if (!isOriginalPrototype())
    platform::Log::Error("Adding " + instancePrototype.gameObject().name() +
                         " to prototype pool of " + gameObject().name() +
                         " but this appears to be an instance itself?");
  instancePrototype.gameObject().SetActive(false);
  if (!_instancePool) _instancePool.emplace();
  _instancePool->emplace_back(instancePrototype);
  // Raised last, so listeners see the instance already inactive and in the pool.
  if (!instancePrototype.OnReturnToPool.empty()) instancePrototype.OnReturnToPool.Raise();
}

}  // namespace Tolvane::Helpers
