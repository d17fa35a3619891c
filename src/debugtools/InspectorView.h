#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "debugtools/InspectorLayout.h"
#include "debugtools/InspectorRow.h"
#include "platform/core/Object.h"
#include "platform/input/ScreenRect.h"

namespace platform {
class Engine;
class GameObject;
class LumoLabel;
class LumoRoot;
class LumoTextureSprite;
class Scene;
}  // namespace platform

namespace Tolvane {

// The inspector's widgets: a widget-toolkit root in a scene of its own with one panel over
// every panel of the game, holding a title bar, a fixed number of row slots for the part of
// the tree in view, a frame around the selected row, and the detail lines. Every part takes
// presses, so a press anywhere on the inspector stays with it. The slots are filled from the
// tree's rows each frame; a press on a row selects its object, a press on its fold mark
// unfolds or folds it.
class InspectorView {
 public:
  using ObjectAction = std::function<void(const platform::Ref<platform::GameObject>&)>;

  // Above every panel of the game's screens.
  static constexpr int kPanelDepth = 1'000'000;

  InspectorView(ObjectAction onSelect, ObjectAction onToggle);

  // Whether the widgets exist for a screen of this size (a scene load destroys them with
  // every scene; a new window size needs new ones).
  bool BuiltFor(glm::ivec2 screen) const;
  // Makes the widgets afresh for this screen, in the inspector's scene (made when needed).
  void Build(platform::Engine& engine, glm::ivec2 screen);
  void SetShown(bool shown);
  // The scene the widgets live in; null before they are built or after a scene load.
  const platform::Scene* scene() const;
  const InspectorLayout& layout() const { return layout_; }
  int rowSlots() const { return static_cast<int>(rows_.size()); }

  // Shows rows[first ..] in the slots, frames `selected`'s row when it is in view, and shows
  // the detail lines (cut to what fits, the last line then saying how many were left out).
  void Update(const std::vector<InspectorRow>& rows, size_t first,
              const platform::GameObject* selected, const std::vector<std::string>& details,
              std::string_view status);

  // Where a slot's row and its fold mark are on the screen (for scripted presses); none for
  // a slot showing nothing.
  std::optional<platform::ScreenRect> RowRect(int slot, glm::ivec2 screen) const;
  std::optional<platform::ScreenRect> ToggleRect(int slot, glm::ivec2 screen) const;
  // The detail lines as shown (after cutting).
  std::vector<std::string> ShownDetailLines() const;
  // The text of a slot's row as shown.
  std::string RowText(int slot) const;

 private:
  // A label whose text is cut to its width; the cut is redone only when the text changes.
  struct FittedLabel {
    platform::Ref<platform::LumoLabel> label;
    std::string source;
    float width = -1;
    bool bold = false;
    void Show(const std::string& text, float width, bool bold);
  };
  // One line of the details as drawn: a part of one detail line, wrapped to the pane.
  struct DetailLine {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
  };
  struct RowSlot {
    platform::Ref<platform::GameObject> object;
    platform::Ref<platform::LumoTextureSprite> background;
    FittedLabel name;
    platform::Ref<platform::LumoLabel> toggle;
    platform::Ref<platform::GameObject> shows;  // the object of the row in this slot
  };

  // A child of `parent` whose widgets hang from its top-left corner, `topLeft` pixels from the
  // screen's top-left corner (under the panel) or from the parent's (under a part).
  platform::GameObject& AddPart(platform::GameObject& parent, const std::string& name,
                                glm::vec2 topLeft = {0, 0});
  platform::LumoTextureSprite& AddPlate(platform::GameObject& go, int depth, glm::vec4 color,
                                        bool takesPresses);
  platform::LumoLabel& AddLabel(platform::GameObject& go, int depth, int font, bool alignLeft);
  void Place(platform::GameObject& go, glm::vec2 topLeft) const;
  void ShowRow(RowSlot& slot, const InspectorRow& row);
  void ShowDetails(const std::vector<std::string>& details, int shownRows);
  void FrameSelection(int slot);

  ObjectAction onSelect_;
  ObjectAction onToggle_;
  glm::ivec2 screen_{0};
  InspectorLayout layout_;
  platform::Ref<platform::GameObject> root_;
  platform::Ref<platform::GameObject> tree_;
  platform::Ref<platform::GameObject> details_;
  platform::Ref<platform::GameObject> selection_;
  FittedLabel title_;
  FittedLabel status_;
  std::vector<RowSlot> rows_;
  std::vector<FittedLabel> lines_;
  std::vector<std::string> wrappedFrom_;  // the details `wrapped_` was made from
  std::vector<DetailLine> wrapped_;
};

}  // namespace Tolvane
