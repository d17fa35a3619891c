#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Tolvane::GUI {

// The T on the object of `self`, which the scene must have put there. A scene built without
// it is a content fault: the error names the type and the object, and the engine's hook
// guard logs it.
template <class T>
T& RequireComponent(const platform::Component& self, const char* typeName) {
  if (T* found = self.GetComponent<T>()) return *found;
  throw std::runtime_error(std::string("missing component \"") + typeName +
                           "\" on scene object \"" + self.gameObject().name() + "\"");
}

}  // namespace Tolvane::GUI
