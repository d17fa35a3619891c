#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Tolvane::GUI {

// Renumbers the drawing depths of the widget-toolkit panels and widgets below its object so
// that they stack in hierarchy order: depth-first pre-order, `increment` apart, starting
// after the own object's depth. Objects with neither a panel nor a widget take no number,
// but their children are still numbered; inactive children count like active ones.
class PanelAutoStack : public platform::Component {
 public:
  void Restack();
  // The depth of the object's panel, else of its widget, else `startFromWhenNoWidget`.
  int GetDepth(const platform::GameObject& t) const;
  // Writes `depth` to the object's panel and widget; false when it has neither.
  bool SetDepth(platform::GameObject& t, int depth) const;

  void OnStart() override;

  bool restackOnStart = true;
  int startFromWhenNoWidget = 0;
  int increment = 1;

 private:
  // Counts in 64 bits so that a long run of large increments is caught, not wrapped.
  void ProcessKids(platform::GameObject& t, int64_t& curDepth) const;
};

}  // namespace Tolvane::GUI
