#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Object.h"

// Screens and controllers use what the scene set-up promises without testing for it; when it
// is not there, the use fails with a text that names what is missing (the engine's hook
// guard logs it), instead of following a null pointer.
namespace Lookup {

template <class T>
T& Require(const platform::Ref<T>& ref, const std::string& objectName) {
  T* live = ref.get();
  if (!live) throw std::runtime_error("missing scene object \"" + objectName + "\"");
  return *live;
}

template <class T>
T& Require(T* pointer, const std::string& what) {
  if (!pointer) throw std::runtime_error("missing " + what);
  return *pointer;
}

}  // namespace Lookup
