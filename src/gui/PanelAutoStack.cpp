/*
 * Assigns drawing depths in one recursive walk that passes a single counter by reference, so a
 * subtree's numbers are used up before its next sibling is reached. GetDepth supplies the starting
 * value and SetDepth stores the results.
 */
#include "gui/PanelAutoStack.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/Transform.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoWidget.h"

namespace Tolvane::GUI {

void PanelAutoStack::Restack() {
  int64_t curDepth = GetDepth(gameObject());
  // The own object is written back with its own depth, which uses up that number.
  ProcessKids(gameObject(), curDepth);
}

int PanelAutoStack::GetDepth(const platform::GameObject& t) const {
  // The panel wins when an object has both, whereas SetDepth writes both.
  if (const auto* panel = t.GetComponent<platform::LumoPanel>()) return panel->depth;
  if (const auto* widget = t.GetComponent<platform::LumoWidget>()) return widget->depth;
  return startFromWhenNoWidget;
}

bool PanelAutoStack::SetDepth(platform::GameObject& t, int depth) const {
  bool set = false;
  if (auto* panel = t.GetComponent<platform::LumoPanel>()) {
    panel->depth = depth;
    set = true;
  }
  if (auto* widget = t.GetComponent<platform::LumoWidget>()) {
    widget->depth = depth;
    set = true;
  }
  return set;
}

void PanelAutoStack::OnStart() {
  if (restackOnStart) Restack();
}

void PanelAutoStack::ProcessKids(platform::GameObject& t, int64_t& curDepth) const {
  const bool numbered =
      t.GetComponent<platform::LumoPanel>() || t.GetComponent<platform::LumoWidget>();
  // With an own depth of 10 and an increment of 5, the first child gets 15, its child 20 and the
  // next sibling 25. A root without panel or widget takes no number, so its first numbered
  // descendant gets startFromWhenNoWidget itself.
  if (numbered) {
    // Designer values can push the count past int; a wrapped depth would stack silently wrong.
    if (curDepth < std::numeric_limits<int>::min() || curDepth > std::numeric_limits<int>::max()) {
      // Objects visited before the throw keep their new depths.
      throw std::overflow_error("PanelAutoStack on scene object \"" + gameObject().name() +
                                "\": depth " + std::to_string(curDepth) + " for \"" + t.name() +
                                "\" is out of the range of int");
    }
    SetDepth(t, static_cast<int>(curDepth));
    curDepth += increment;
  }
  for (platform::Transform* child : t.transform().children())
    ProcessKids(child->gameObject(), curDepth);
}

}  // namespace Tolvane::GUI
