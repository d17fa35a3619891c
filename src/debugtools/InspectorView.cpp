/*
 * Draws the inspector with a fixed pool of widgets that Build makes for one screen size and Update
 * refills. Update puts a window of the tree's rows into the slots, moves the selection frame, then
 * passes the number of filled slots to ShowDetails, which places the details by it. Presses travel
 * the other way: a slot's handler looks up the object the slot shows at that moment and hands it
 * to a callback given to the constructor. Update follows the widget references without checking
 * them, so BuiltFor must hold before it is called.
 */
#include "debugtools/InspectorView.h"

#include <algorithm>
#include <memory>

#include "debugtools/InspectorPressLayer.h"
#include "debugtools/InspectorText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"

namespace Tolvane {
namespace {

// Its own scene, so that a scene of the game never holds the inspector and the tree can
// leave it out.
constexpr const char* kSceneName = "(inspector)";
// Every plate uses this one image and differs only in colour and size.
constexpr const char* kFlatImage = "ui/white.png";

const glm::vec4 kBackdrop{0.07f, 0.08f, 0.10f, 0.88f};
const glm::vec4 kTitleBar{0.02f, 0.02f, 0.03f, 0.95f};
const glm::vec4 kTitleText{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kStatusText{0.70f, 0.74f, 0.80f, 1.0f};
const glm::vec4 kSelectionFrame{1.0f, 0.62f, 0.10f, 1.0f};
const glm::vec4 kPathText{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPlacementText{0.70f, 0.74f, 0.80f, 1.0f};
const glm::vec4 kComponentText{0.55f, 0.80f, 1.0f, 1.0f};
const glm::vec4 kFieldText{0.92f, 0.92f, 0.92f, 1.0f};

// A long value wraps onto this many lines at most, so one field cannot fill the pane.
constexpr int kMaxLinesPerDetail = 3;

// Widget depths within the inspector's panel, bottom first.
enum Depth { kBackdropDepth = 0, kRowDepth = 1, kTextDepth = 2, kFrameDepth = 3, kMarkDepth = 4 };

// Lines that start with two spaces are fields; the three first lines are the object's own.
glm::vec4 DetailColor(size_t index, const std::string& line) {
  if (index == 0) return kPathText;
  // Tested before the indent, so the object's own lines keep their colour even if they begin with
  // two spaces.
  if (index < 3) return kPlacementText;
  return line.starts_with("  ") ? kFieldText : kComponentText;
}

bool IsBold(Helpers::FontStyle style) {
  return style == Helpers::FontStyle::BOLD || style == Helpers::FontStyle::BOLD_AND_ITALIC;
}

}  // namespace

// Compares against the uncut text, since a label that was cut never equals its source and would be
// measured again on every call. A new FittedLabel has a width of -1, which differs from any width
// of zero or more, so its first call fills the label.
void InspectorView::FittedLabel::Show(const std::string& text, float w, bool b) {
  platform::LumoLabel& l = *label;
  if (text != source || w != width || b != bold) {
    source = text;
    width = w;
    bold = b;
    l.text = FitToWidth(text, static_cast<float>(l.fontSize), w, b);
  }
  l.bold = b;
}

InspectorView::InspectorView(ObjectAction onSelect, ObjectAction onToggle)
    : onSelect_(std::move(onSelect)), onToggle_(std::move(onToggle)) {}

bool InspectorView::BuiltFor(glm::ivec2 screen) const {
  return root_ && screen == screen_;
}

const platform::Scene* InspectorView::scene() const {
  // Asked of the root each time rather than stored, so no pointer to an unloaded scene is kept.
  const platform::GameObject* root = root_.get();
  return root ? root->scene() : nullptr;
}

void InspectorView::SetShown(bool shown) {
  // Switches the root alone; slots and lines below it keep their own active flags for when it is
  // shown again.
  if (platform::GameObject* root = root_.get()) root->SetActive(shown);
}

void InspectorView::Place(platform::GameObject& go, glm::vec2 topLeft) const {
  // Top-left pixels to the root's units (one unit a pixel, origin at the centre, y up),
  // relative to the parent, which is either the panel (at the origin) or a row.
  glm::vec3 at(topLeft.x, -topLeft.y, 0.0f);
  const platform::Transform* parent = go.transform().parent();
  const bool underPanel = parent && parent->gameObject().GetComponent<platform::LumoPanel>();
  // On a 1920 by 1080 screen, {0, 30} under the panel becomes (-960, 510). Under a row, {12, 30}
  // becomes just (12, -30), because the row itself already stands at its top-left corner.
  if (underPanel) at += glm::vec3(-screen_.x * 0.5f, screen_.y * 0.5f, 0.0f);
  go.transform().SetLocalPosition(at);
}

platform::GameObject& InspectorView::AddPart(platform::GameObject& parent, const std::string& name,
                                             glm::vec2 topLeft) {
  auto part = platform::GameObject::CreateDetached(name);
  platform::GameObject& go = *part;
  // release() gives up ownership here and leaves the object to the hierarchy. The parent must be
  // set before Place runs, as Place reads it to choose the origin.
  part.release()->transform().SetParent(&parent.transform(), false);
  Place(go, topLeft);
  return go;
}

platform::LumoTextureSprite& InspectorView::AddPlate(platform::GameObject& go, int depth,
                                                     glm::vec4 color, bool takesPresses) {
  auto& plate = go.AddComponent<platform::LumoTextureSprite>();
  plate.texture = kFlatImage;
  plate.depth = depth;
  plate.color = color;
  // The top-left corner is the pivot, so a widget grows right and down from the point Place gave
  // it.
  plate.pivot = {0.0f, 1.0f};
  if (takesPresses) go.AddComponent<platform::LumoEvents>();
  return plate;
}

platform::LumoLabel& InspectorView::AddLabel(platform::GameObject& go, int depth, int font,
                                             bool alignLeft) {
  auto& label = go.AddComponent<platform::LumoLabel>();
  label.depth = depth;
  label.fontSize = font;
  label.pivot = {0.0f, 1.0f};
  label.alignment =
      alignLeft ? platform::LumoTextAlignment::Left : platform::LumoTextAlignment::Right;
  return label;
}

void InspectorView::Build(platform::Engine& engine, glm::ivec2 screen) {
  if (platform::GameObject* old = root_.get()) engine.DestroyImmediate(*old);
  screen_ = screen;
  layout_ = InspectorLayout::For(screen);
  const InspectorLayout& l = layout_;
  // The old slots and lines refer to widgets of the old root, and the loops below append. Starting
  // empty also makes each slot's index its position in the list, which the press handlers rely on.
  rows_.clear();
  lines_.clear();

  // The whole widget tree is put together detached and handed to the engine in one piece at the
  // end.
  auto rootObject = platform::GameObject::CreateDetached("Inspector");
  platform::GameObject& root = *rootObject;
  // One unit a pixel, so the layout is worked out in pixels.
  root.AddComponent<platform::LumoRoot>().virtualHeight = static_cast<float>(screen.y);
  auto panelObject = platform::GameObject::CreateDetached("InspectorPanel");
  platform::GameObject& panel = *panelObject;
  panel.AddComponent<platform::LumoPanel>().depth = kPanelDepth;
  panelObject.release()->transform().SetParent(&root.transform(), false);

  const float textInset = l.padding;
  platform::GameObject& title = AddPart(panel, "InspectorTitle", {0, 0});
  AddPlate(title, kBackdropDepth, kTitleBar, true).size = {l.paneWidth, l.rowHeight};
  platform::GameObject& titleText = AddPart(title, "InspectorTitleText", {textInset, 0});
  title_.label = &AddLabel(titleText, kTextDepth, l.rowFont, true);
  title_.label->size = {l.paneWidth - 2 * textInset, l.rowHeight};
  title_.label->color = kTitleText;
  platform::GameObject& statusText = AddPart(title, "InspectorStatus", {textInset, 0});
  status_.label = &AddLabel(statusText, kTextDepth, l.lineFont, false);
  status_.label->size = {l.paneWidth - 2 * textInset, l.rowHeight};
  status_.label->color = kStatusText;

  platform::GameObject& tree = AddPart(panel, "InspectorTree", {0, l.treeTop});
  // Only the starting height; Update resizes this plate to the rows it shows.
  AddPlate(tree, kBackdropDepth, kBackdrop, true).size = {l.paneWidth, l.rowHeight};
  tree_ = &tree;

  for (int i = 0; i < l.treeRows; ++i) {
    RowSlot slot;
    platform::GameObject& row = AddPart(panel, "InspectorRow" + std::to_string(i),
                                        {0, l.treeTop + static_cast<float>(i) * l.rowHeight});
    slot.object = &row;
    slot.background = &AddPlate(row, kRowDepth, glm::vec4(1.0f), true);
    slot.background->size = {l.paneWidth, l.rowHeight};
    // The handlers capture the index, not the slot, because the slot is still a local here and
    // moves again as the list grows. They also capture this, so the view must stay at its address
    // while the widgets exist.
    const size_t index = rows_.size();
    row.GetComponent<platform::LumoEvents>()->onPress = {[this, index] {
      // A scene's header leaves shows empty, so pressing it calls nothing.
      if (index < rows_.size() && rows_[index].shows) onSelect_(rows_[index].shows);
    }};
    platform::GameObject& name = AddPart(row, "InspectorRowName", {0, 0});
    slot.name.label = &AddLabel(name, kTextDepth, l.rowFont, true);
    platform::GameObject& toggle = AddPart(row, "InspectorRowFold", {0, 0});
    // The mark lies over the row's plate and has the greater depth, so a press there folds or
    // unfolds instead of selecting.
    slot.toggle = &AddLabel(toggle, kMarkDepth, l.rowFont, true);
    slot.toggle->size = {l.toggleWidth, l.rowHeight};
    toggle.AddComponent<platform::LumoEvents>().onPress = {[this, index] {
      if (index < rows_.size() && rows_[index].shows) onToggle_(rows_[index].shows);
    }};
    rows_.push_back(std::move(slot));
  }

  // The frame round the selected row: four thin strips, moved to the row it frames.
  platform::GameObject& selection = AddPart(panel, "InspectorSelection", {0, 0});
  // Whole pixels and at least 2: a scale of 1.5 gives 3, while 0.5 gives 1 and is raised to 2.
  const float t = std::max(2.0f, std::round(2 * l.scale));
  // Each entry is an offset from the framed row's top-left corner and a size, for the top, bottom,
  // left and right edges in turn. The strips are children of one object, so moving that object
  // moves the whole frame.
  const glm::vec2 strips[4][2] = {{{0, 0}, {l.paneWidth, t}},
                                  {{0, l.rowHeight - t}, {l.paneWidth, t}},
                                  {{0, 0}, {t, l.rowHeight}},
                                  {{l.paneWidth - t, 0}, {t, l.rowHeight}}};
  for (const auto& [at, size] : strips) {
    platform::GameObject& strip = AddPart(selection, "InspectorSelectionEdge", at);
    // The strips get no press events, which leaves presses on the frame to the row beneath.
    AddPlate(strip, kFrameDepth, kSelectionFrame, false).size = size;
  }
  selection_ = &selection;

  platform::GameObject& details = AddPart(panel, "InspectorDetails", {0, 0});
  AddPlate(details, kBackdropDepth, kBackdrop, true).size = {l.paneWidth, l.lineHeight};
  details_ = &details;
  // The lines are only created here; ShowDetails positions, fills and hides them.
  for (int i = 0; i < l.detailLines; ++i) {
    platform::GameObject& line = AddPart(details, "InspectorLine" + std::to_string(i));
    FittedLabel fitted;
    fitted.label = &AddLabel(line, kTextDepth, l.lineFont, true);
    fitted.label->size = {l.paneWidth - 2 * textInset, l.lineHeight};
    lines_.push_back(std::move(fitted));
  }

  platform::Scene* scene = engine.scenes().GetSceneByName(kSceneName);
  if (!scene) scene = &engine.scenes().CreateScene(kSceneName);
  // The engine takes the tree over from here, and root_ merely refers to it. The press layer is
  // told on every build, since a rebuild has destroyed the root it knew.
  platform::GameObject& adopted = engine.Adopt(std::move(rootObject), nullptr, scene);
  root_ = &adopted;
  InspectorPressLayer::Of(engine).SetRoot(*adopted.GetComponent<platform::LumoRoot>());
}

void InspectorView::ShowRow(RowSlot& slot, const InspectorRow& row) {
  const InspectorLayout& l = layout_;
  // The press handlers act on this object, so it has to change together with what the slot draws.
  slot.shows = row.object;
  slot.background->color = row.style.background;
  // Depths 0 and 1 both start at the padding. With padding 8, indent 16 and a toggle width of 18,
  // depth 3 puts the mark at 8 + 2 * 16 = 40 and the name at 58.
  const float markX = l.padding + static_cast<float>(std::max(row.depth - 1, 0)) * l.indent;
  const float nameX = markX + l.toggleWidth;
  platform::GameObject& mark = slot.toggle->gameObject();
  Place(mark, {markX, 0});
  slot.toggle->text = row.hasChildren && row.kind == InspectorRow::Kind::Object
                          ? (row.expanded ? "\u25BE" : "\u25B8")
                          : "";
  slot.toggle->color = row.style.text;
  // Without children there is no mark, and switching its widget off leaves that spot to the row's
  // own press handler.
  mark.SetActive(!slot.toggle->text.empty());
  platform::LumoLabel& name = *slot.name.label;
  Place(name.gameObject(), {row.kind == InspectorRow::Kind::Scene ? l.padding : nameX, 0});
  // The name is a child of the row, so its local x is the one just given to Place. In a pane of
  // 400 with padding 8, a name at 58 gets 400 - 58 - 8 = 334; a row indented past the edge gets 0
  // rather than a negative width.
  const float width = std::max(l.paneWidth - name.transform().localPosition().x - l.padding, 0.0f);
  name.size = {width, l.rowHeight};
  name.color = row.style.text;
  slot.name.Show(row.name, width, IsBold(row.style.fontStyle));
}

void InspectorView::FrameSelection(int slot) {
  platform::GameObject& frame = *selection_;
  // A slot of -1 means the selected object has no row in view, and the frame is hidden. Otherwise,
  // slot 4 with a tree top of 24 and rows 20 high puts it at 104.
  frame.SetActive(slot >= 0);
  if (slot >= 0) Place(frame, {0, layout_.treeTop + static_cast<float>(slot) * layout_.rowHeight});
}

void InspectorView::ShowDetails(const std::vector<std::string>& details, int shownRows) {
  const InspectorLayout& l = layout_;
  const float width = l.paneWidth - 2 * l.padding;
  if (details != wrappedFrom_) {
    wrappedFrom_ = details;
    wrapped_.clear();
    for (size_t i = 0; i < details.size(); ++i) {
      // The first three lines never count as fields, even when indented. From the fourth on, a
      // line without the indent is a heading and set bold.
      const bool field = i >= 3 && details[i].starts_with("  ");
      const bool bold = i == 0 || (i >= 3 && !field);
      for (std::string& part : WrapToWidth(details[i], static_cast<float>(l.lineFont), width, bold,
                                           field ? "      " : "  ", kMaxLinesPerDetail))
        wrapped_.push_back({std::move(part), DetailColor(i, details[i]), bold});
    }
  }
  const float top = l.DetailsTop(shownRows);
  // Limited both by the space left under the rows and by the number of line widgets Build made.
  const int room = std::min(l.DetailLinesBelow(shownRows, static_cast<float>(screen_.y)),
                            static_cast<int>(lines_.size()));
  const int count = std::min(room, static_cast<int>(wrapped_.size()));
  platform::GameObject& backdrop = *details_;
  backdrop.SetActive(count > 0);
  Place(backdrop, {0, top});
  backdrop.GetComponent<platform::LumoTextureSprite>()->size = {
      // Padding is added above and below: 5 lines of 16 with padding 8 make 96. The first line
      // starts one padding down to match.
      l.paneWidth, static_cast<float>(count) * l.lineHeight + 2 * l.padding};
  const bool cut = static_cast<int>(wrapped_.size()) > count && count > 0;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    FittedLabel& line = lines_[static_cast<size_t>(i)];
    platform::GameObject& go = line.label->gameObject();
    go.SetActive(i < count);
    if (i >= count) continue;
    Place(go, {l.padding, l.padding + static_cast<float>(i) * l.lineHeight});
    const size_t index = static_cast<size_t>(i);
    if (i == count - 1 && cut) {
      line.label->color = kPlacementText;
      // The notice takes the place of a line, so that line counts as left out too: with 12 wrapped
      // lines and room for 5, index is 4 and it says 8 more lines.
      line.Show("\u2026 " + std::to_string(wrapped_.size() - index) + " more lines", width, false);
    } else {
      line.label->color = wrapped_[index].color;
      line.Show(wrapped_[index].text, width, wrapped_[index].bold);
    }
  }
}

void InspectorView::Update(const std::vector<InspectorRow>& rows, size_t first,
                           const platform::GameObject* selected,
                           const std::vector<std::string>& details, std::string_view status) {
  const InspectorLayout& l = layout_;
  // Title and status share one strip, so their widths must add up to no more than its inside: a
  // pane of 400 with padding 8 gives 180 and 204, together the 384 between the paddings.
  title_.Show("Inspector", l.paneWidth * 0.45f, true);
  status_.Show(std::string(status), l.paneWidth * 0.55f - 2 * l.padding, false);
  int shown = 0;
  int selectedSlot = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    RowSlot& slot = rows_[i];
    const size_t index = first + i;
    const bool filled = index < rows.size();
    slot.object->SetActive(filled);
    if (!filled) {
      // Emptied so that a hidden slot does not hold on to the object it last showed.
      slot.shows = nullptr;
      continue;
    }
    ShowRow(slot, rows[index]);
    ++shown;
    // The null test matters because a scene's header has no object either and would otherwise
    // match when nothing is selected.
    if (selected && rows[index].object == selected) selectedSlot = static_cast<int>(i);
  }
  tree_->GetComponent<platform::LumoTextureSprite>()->size = {
      // With no rows at all the backdrop still stays one row high.
      l.paneWidth, static_cast<float>(std::max(shown, 1)) * l.rowHeight};
  FrameSelection(selectedSlot);
  ShowDetails(details, shown);
}

std::optional<platform::ScreenRect> InspectorView::RowRect(int slot, glm::ivec2 screen) const {
  if (slot < 0 || slot >= rowSlots()) return std::nullopt;
  const RowSlot& s = rows_[static_cast<size_t>(slot)];
  // False as well when SetShown has hidden the whole inspector, not just when this slot is
  // unfilled.
  if (!s.object || !s.object->activeInHierarchy()) return std::nullopt;
  return s.background->PixelRect(screen);
}

std::optional<platform::ScreenRect> InspectorView::ToggleRect(int slot, glm::ivec2 screen) const {
  if (slot < 0 || slot >= rowSlots()) return std::nullopt;
  const RowSlot& s = rows_[static_cast<size_t>(slot)];
  // The mark is switched off for headers and childless objects, so their slots have a row
  // rectangle but no fold rectangle.
  if (!s.toggle || !s.toggle->gameObject().activeInHierarchy()) return std::nullopt;
  return s.toggle->PixelRect(screen);
}

std::vector<std::string> InspectorView::ShownDetailLines() const {
  std::vector<std::string> out;
  // ShowDetails deactivates the lines it does not use, so the active ones are those on show,
  // including any notice of lines left out.
  for (const FittedLabel& line : lines_)
    if (line.label && line.label->gameObject().activeInHierarchy()) out.push_back(line.label->text);
  return out;
}

std::string InspectorView::RowText(int slot) const {
  if (slot < 0 || slot >= rowSlots()) return {};
  const RowSlot& s = rows_[static_cast<size_t>(slot)];
  return s.name.label ? s.name.label->text : std::string();
}

}  // namespace Tolvane
