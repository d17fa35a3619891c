#pragma once

#include <cstddef>
#include <vector>

#include "debugtools/InspectorRow.h"
#include "debugtools/InspectorTree.h"
#include "debugtools/InspectorView.h"
#include "platform/core/EngineService.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace Tolvane {

// The scene inspector: a tool for developers and level designers, never for players. It
// shows the object tree of every loaded scene over the left side of the game, each row in
// its HierarchyHighlighter's colours, and the components and fields of the selected object.
// F1 shows and hides it. A press on a row selects it, a press on its fold mark (or Enter on
// the selected row) unfolds or folds it; Up and Down walk the selection, PageUp, PageDown
// and the mouse wheel scroll. Presses on it stay with it. While hidden it does nothing but
// watch for F1: no tree is walked and nothing is drawn.
class Inspector : public platform::EngineService {
 public:
  // Rows the wheel scrolls per notch.
  static constexpr int kWheelRows = 3;

  // Adds the inspector to `engine` (after the key events it reads), shown or hidden; an
  // engine that has one keeps it, shown if either asked.
  static Inspector& Install(platform::Engine& engine, bool shown);
  static Inspector* Find(platform::Engine& engine);

  Inspector();

  bool shown() const { return shown_; }
  void SetShown(bool shown);

  // The tree as shown in the last frame, and the first row in view.
  const std::vector<InspectorRow>& rows() const { return rows_; }
  size_t firstRow() const { return first_; }
  InspectorTree& tree() { return tree_; }
  const InspectorView& view() const { return view_; }

  platform::GameObject* selected() const { return selected_.get(); }
  void Select(const platform::Ref<platform::GameObject>& go);

  void OnInput(platform::Engine& engine) override;
  void OnAfterFrame(platform::Engine& engine) override;

 private:
  void MoveSelection(int steps);
  void Scroll(int rows);
  void KeepSelectionInView();
  int VisibleRows() const;

  bool shown_ = false;
  InspectorTree tree_;
  InspectorView view_;
  std::vector<InspectorRow> rows_;
  size_t first_ = 0;
  platform::Ref<platform::GameObject> selected_;
  bool followSelection_ = false;  // scroll to the selection once the rows are made again
};

}  // namespace Tolvane
