/*
 * Runs the scene inspector in two steps per frame: OnInput turns keys and wheel into changes of
 * selection, folds and scroll position, then OnAfterFrame makes the rows again from the loaded
 * scenes and hands them to the view. Input therefore works on the rows of an earlier frame, and
 * first_ may point past the end until OnAfterFrame limits it. Presses on the view come back
 * through the two callbacks it gets in the constructor.
 */
#include "debugtools/Inspector.h"

#include <algorithm>
#include <memory>
#include <string>

#include "debugtools/InspectorDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyEvents.h"

namespace Tolvane {

Inspector& Inspector::Install(platform::Engine& engine, bool shown) {
  Inspector* inspector = Find(engine);
  if (!inspector) {
    // Its input step reads the keys of the same frame.
    platform::KeyEvents::Of(engine);
    inspector = &static_cast<Inspector&>(engine.AddService(std::make_unique<Inspector>()));
  }
  if (shown) inspector->SetShown(true);
  return *inspector;
}

Inspector* Inspector::Find(platform::Engine& engine) {
  return engine.FindService<Inspector>();
}

// Both callbacks hold `this`, so the inspector must stay at one address; Install creates it on the
// heap for the engine to keep.
Inspector::Inspector()
    : view_([this](const platform::Ref<platform::GameObject>& go) { Select(go); },
            [this](const platform::Ref<platform::GameObject>& go) {
              if (platform::GameObject* target = go.get()) tree_.Toggle(*target);
            }) {}

// Hiding drops the rows, so after showing again MoveSelection finds nothing to walk until
// OnAfterFrame has filled them.
void Inspector::SetShown(bool shown) {
  shown_ = shown;
  view_.SetShown(shown);
  if (!shown) rows_.clear();
}

void Inspector::Select(const platform::Ref<platform::GameObject>& go) {
  selected_ = go;
}

int Inspector::VisibleRows() const {
  return std::max(view_.rowSlots(), 1);
}

// Moves by object rows and stops at the ends: with a scene header, then A, B and C, and A
// selected, 5 steps select C.
void Inspector::MoveSelection(int steps) {
  std::vector<size_t> objects;  // rows that can be selected: objects, not scene headers
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].object) objects.push_back(i);
  if (objects.empty()) return;
  const auto at = std::find_if(objects.begin(), objects.end(),
                               [&](size_t i) { return rows_[i].object == selected_.get(); });
  long index;
  if (at == objects.end()) {
    // Nothing selected in view: start from the first object row on screen.
    const auto firstInView = std::lower_bound(objects.begin(), objects.end(), first_);
    // `steps` is not applied in this case, so the first key press selects a row already in view;
    // if only headers follow first_, the last object is taken.
    index = firstInView == objects.end() ? static_cast<long>(objects.size()) - 1
                                         : firstInView - objects.begin();
  } else {
    index =
        std::clamp<long>((at - objects.begin()) + steps, 0, static_cast<long>(objects.size()) - 1);
  }
  selected_ = rows_[objects[static_cast<size_t>(index)]].object;
  followSelection_ = true;
}

// Computed as a signed number because first_ is unsigned: from row 2, -10 gives -8, which becomes
// 0. The upper limit waits for OnAfterFrame, which knows the new row count.
void Inspector::Scroll(int rows) {
  const long moved = static_cast<long>(first_) + rows;
  first_ = static_cast<size_t>(std::max(moved, 0L));
}

// Scrolls no further than needed: with 10 visible rows from row 0, a selection at row 12 sets
// first_ to 3, showing rows 3 to 12. A selection that has no row, such as one folded away, leaves
// the scroll position alone.
void Inspector::KeepSelectionInView() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].object != selected_.get() || !selected_) continue;
    const size_t visible = static_cast<size_t>(VisibleRows());
    if (i < first_) first_ = i;
    if (i >= first_ + visible) first_ = i + 1 - visible;
    return;
  }
}

void Inspector::OnInput(platform::Engine& engine) {
  const platform::KeyEvents* keys = engine.FindService<platform::KeyEvents>();
  if (!keys) return;
  if (keys->PressedThisFrame(platform::Key::F1)) SetShown(!shown_);
  if (!shown_) return;
  const int down = keys->CountThisFrame(platform::Key::Down);
  const int up = keys->CountThisFrame(platform::Key::Up);
  // Opposite presses within one frame cancel out: three Down and one Up move two rows down.
  if (down != up) MoveSelection(down - up);
  for (const platform::KeyPress& press : keys->thisFrame()) {
    if (press.key == platform::Key::PageDown) Scroll(VisibleRows());
    if (press.key == platform::Key::PageUp) Scroll(-VisibleRows());
    if (press.key == platform::Key::Enter && !press.repeat)
      if (platform::GameObject* go = selected_.get()) tree_.Toggle(*go);
  }
  // Rounded to whole rows: half a notch is 1.5 rows and scrolls 2, while a tenth of a notch
  // scrolls none.
  const float wheel = keys->wheelThisFrame();
  // The wheel turned away from the user scrolls up, toward earlier rows.
  if (wheel != 0) Scroll(-static_cast<int>(std::lround(wheel * kWheelRows)));
}

void Inspector::OnAfterFrame(platform::Engine& engine) {
  if (!shown_) return;
  const glm::ivec2 screen = engine.screenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  // Must come before Rows and VisibleRows, which take the scene and the row slots from the view.
  if (!view_.BuiltFor(screen)) view_.Build(engine, screen);
  view_.SetShown(true);
  rows_ = tree_.Rows(engine.scenes(), view_.scene());
  if (followSelection_) KeepSelectionInView();
  followSelection_ = false;
  const size_t visible = static_cast<size_t>(VisibleRows());
  // With 50 rows and 20 visible, first_ is held to 30 at most; when all rows fit it is 0, and the
  // test keeps the unsigned subtraction from wrapping.
  const size_t last = rows_.size() > visible ? rows_.size() - visible : 0;
  first_ = std::min(first_, last);

  platform::GameObject* selected = selected_.get();
  const std::vector<std::string> details =
      selected ? InspectorDetailLines(*selected)
               : std::vector<std::string>{"Press a row (or Up, Down) to see its components"};
  const size_t shownTo = std::min(rows_.size(), first_ + visible);
  const std::string status = rows_.empty()
                                 ? "no scenes"
                                 : std::to_string(first_ + 1) + "\u2013" + std::to_string(shownTo) +
                                       " of " + std::to_string(rows_.size());
  view_.Update(rows_, first_, selected, details, status);
}

}  // namespace Tolvane
