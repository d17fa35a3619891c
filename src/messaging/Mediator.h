#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "messaging/MediatorCallback.h"
#include "messaging/Message.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace Tolvane {

// The scene-wide message bus, a component on the object named "Mediator". A post reaches
// every callback subscribed to the posted type (the type at the call site, not the run-time
// class), in subscription order, before Post returns.
//
// Each type's chain is an immutable vector behind a shared pointer: a subscription change
// builds a new chain, and a delivery walks the chain it looked up. So callbacks may
// subscribe and unsubscribe while a message is delivered, and a post allocates nothing.
class Mediator : public platform::Component {
 public:
  template <class T>
  void Subscribe(MediatorCallback<T> callback) {
    if (disposed) return;
    if (!callback) throw std::invalid_argument("callback");
    const std::type_index key(typeid(T));
    auto it = subscribersDict.find(key);
    auto chain = std::make_shared<Chain>();
    if (it != subscribersDict.end()) *chain = *it->second;
    chain->push_back(Entry::Of(std::move(callback)));
    subscribersDict[key] = std::move(chain);
  }

  template <class T>
  void Unsubscribe(MediatorCallback<T> callback) {
    if (disposed) return;
    if (!callback) throw std::invalid_argument("callback");
    auto it = subscribersDict.find(std::type_index(typeid(T)));
    if (it == subscribersDict.end()) return;
    const Chain& old = *it->second;
    for (size_t i = old.size(); i-- > 0;) {
      if (!old[i].Is(callback)) continue;
      auto chain = std::make_shared<Chain>(old);
      chain->erase(chain->begin() + static_cast<long>(i));
      if (chain->empty()) {
        subscribersDict.erase(it);
      } else {
        it->second = std::move(chain);
      }
      return;
    }
  }

  template <class T>
  void Post(const T& c) {
    if (disposed) return;
    auto it = subscribersDict.find(std::type_index(typeid(T)));
    if (it == subscribersDict.end()) return;
    const std::shared_ptr<const Chain> chain = it->second;  // the chain as it stands now
    bool sawDead = false;
    for (const Entry& entry : *chain) {
      if (!entry.Alive()) {
        sawDead = true;  // its receiver was destroyed without unsubscribing
        continue;
      }
      entry.Call(&c);
    }
    if (sawDead) DropDead(std::type_index(typeid(T)));
  }

  // Posts on the bus of the active object named `mediatorName`; returns that bus, or null
  // (and delivers nothing) when there is no such object or it has no Mediator.
  template <class T>
  static Mediator* Post(const T& c, const std::string& mediatorName) {
    platform::Engine* engine = platform::Engine::Current();
    platform::GameObject* go = engine ? engine->scenes().FindObject(mediatorName) : nullptr;
    Mediator* bus = go ? go->GetComponent<Mediator>() : nullptr;
    if (bus) bus->Post(c);
    return bus;
  }

  void Dispose() {
    disposed = true;
    subscribersDict.clear();
  }
  void OnDestroy() override { Dispose(); }

  // Number of callbacks subscribed to T (tests and diagnostics).
  template <class T>
  size_t SubscriberCount() const {
    auto it = subscribersDict.find(std::type_index(typeid(T)));
    return it == subscribersDict.end() ? 0 : it->second->size();
  }
  template <class T>
  bool HasEntry() const {
    return subscribersDict.count(std::type_index(typeid(T))) > 0;
  }

 private:
  // One type-erased callback; `callback` holds the MediatorCallback<T> it came from.
  struct Entry {
    std::shared_ptr<const void> callback;
    void (*call)(const void* callback, const void* message) = nullptr;
    bool (*same)(const void* callback, const void* other) = nullptr;
    bool (*alive)(const void* callback) = nullptr;

    template <class T>
    static Entry Of(MediatorCallback<T> cb) {
      Entry e;
      e.callback = std::make_shared<const MediatorCallback<T>>(std::move(cb));
      e.call = [](const void* f, const void* m) {
        (*static_cast<const MediatorCallback<T>*>(f))(*static_cast<const T*>(m));
      };
      e.same = [](const void* f, const void* other) {
        return *static_cast<const MediatorCallback<T>*>(f) ==
               *static_cast<const MediatorCallback<T>*>(other);
      };
      e.alive = [](const void* f) {
        return static_cast<const MediatorCallback<T>*>(f)->ReceiverAlive();
      };
      return e;
    }
    void Call(const void* message) const { call(callback.get(), message); }
    bool Alive() const { return alive(callback.get()); }
    template <class T>
    bool Is(const MediatorCallback<T>& other) const {
      return same(callback.get(), &other);
    }
  };
  using Chain = std::vector<Entry>;

  // Drops the subscriptions of destroyed receivers from a type's chain (a new chain, so a
  // delivery still walking the old one is unaffected).
  void DropDead(std::type_index key) {
    auto it = subscribersDict.find(key);
    if (it == subscribersDict.end()) return;
    auto chain = std::make_shared<Chain>();
    for (const Entry& e : *it->second)
      if (e.Alive()) chain->push_back(e);
    if (chain->empty()) {
      subscribersDict.erase(it);
    } else {
      it->second = std::move(chain);
    }
  }

 public:
  std::unordered_map<std::type_index, std::shared_ptr<const Chain>> subscribersDict;
  bool disposed = false;
};

}  // namespace Tolvane
