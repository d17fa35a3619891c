/*
 * Builds small object hierarchies in an Engine and compares the flat row list that
 * InspectorTree::Rows returns with the expected order, depth, activity, folds and colours. Add
 * fills the scenes, the fold calls change what the tree shows, and Rows is asked again after each
 * change, since a list already returned keeps its old rows. Folded objects hide what is below
 * them, so a test must unfold the ancestors before it looks up a row by name. The colour tests
 * reuse the same fixture and translate each expected Look into a full style.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/InspectorRowStyle.h"
#include "debugtools/InspectorTree.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::GameObject;
using Tolvane::InspectorRow;
using Tolvane::InspectorRowStyle;
using Tolvane::InspectorTree;
using Tolvane::Helpers::FontStyle;
using Tolvane::Helpers::HierarchyHighlighter;

namespace {

// kind ('S' scene, 'O' object), name, depth, active, has children, unfolded
using RowSummary = std::tuple<char, std::string, int, bool, bool, bool>;

// Turns rows into plain tuples so that a single EXPECT_EQ checks order, count and content
// together. The object handle and the style are left out; other tests check those.
std::vector<RowSummary> Summary(const std::vector<InspectorRow>& rows) {
  std::vector<RowSummary> out;
  for (const InspectorRow& r : rows)
    out.emplace_back(r.kind == InspectorRow::Kind::Scene ? 'S' : 'O', r.name, r.depth, r.active,
                     r.hasChildren, r.expanded);
  return out;
}

std::vector<std::string> Names(const std::vector<InspectorRow>& rows) {
  std::vector<std::string> out;
  for (const InspectorRow& r : rows) out.push_back(r.name);
  return out;
}

// Each test gets a new engine, scene and tree, so neither objects nor folds carry over from one
// test to the next.
class InspectorTreeTest : public ::testing::Test {
 protected:
  // Without a parent the object becomes a root of its scene and is listed at depth 1. The returned
  // reference must not be used once the object has been destroyed.
  GameObject& Add(const std::string& name, GameObject* parent = nullptr,
                  platform::Scene* in = nullptr) {
    GameObject& go = engine.CreateObject(name, in ? in : &level);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }
  // The result points into the given vector, so that vector must be a named one that outlives it.
  // Null means no such row, which is also the case when an ancestor is folded. The first match
  // wins, so names should be unique within a test.
  const InspectorRow* RowOf(const std::vector<InspectorRow>& rows, const std::string& name) {
    for (const InspectorRow& r : rows)
      if (r.name == name) return &r;
    return nullptr;
  }

  // Must stay declared before level, whose initializer already calls into it.
  Engine engine;
  platform::Scene& level = engine.scenes().CreateScene("Level");
  InspectorTree tree;
};

// Scenes start unfolded and objects folded, which is why Track, Spare and Wheel are absent from
// the first list although they exist. The optional second argument of Rows names a scene to leave
// out, here UI with its Menu.
TEST_F(InspectorTreeTest, ScenesHeadTheirObjectsAndUnfoldedObjectsShowTheirChildren) {
  GameObject& root = Add("Root");
  Add("Track", &root);
  GameObject& spare = Add("Spare", &root);
  Add("Wheel", &spare);
  spare.SetActive(false);
  Add("Finish");
  platform::Scene& ui = engine.scenes().CreateScene("UI");
  Add("Menu", nullptr, &ui);

  EXPECT_EQ(Summary(tree.Rows(engine.scenes())),
            (std::vector<RowSummary>{{'S', "Level", 0, true, true, true},
                                     {'O', "Root", 1, true, true, false},
                                     {'O', "Finish", 1, true, false, false},
                                     {'S', "UI", 0, true, true, true},
                                     {'O', "Menu", 1, true, false, false}}));

  // Both calls are needed to bring up Wheel at depth 3: Root reveals Spare, and Spare reveals
  // Wheel.
  tree.SetExpanded(root, true);
  tree.SetExpanded(spare, true);
  // The wheel is active itself, but under an inactive object: it shows as inactive.
  EXPECT_EQ(Summary(tree.Rows(engine.scenes(), &ui)),
            (std::vector<RowSummary>{{'S', "Level", 0, true, true, true},
                                     {'O', "Root", 1, true, true, true},
                                     {'O', "Track", 2, true, false, false},
                                     {'O', "Spare", 2, false, true, true},
                                     {'O', "Wheel", 3, false, false, false},
                                     {'O', "Finish", 1, true, false, false}}));

  // Folding Root hides everything below it, Wheel included, even though Spare was unfolded on its
  // own.
  tree.Toggle(root);
  EXPECT_FALSE(tree.IsExpanded(root));
  EXPECT_EQ(Names(tree.Rows(engine.scenes(), &ui)),
            (std::vector<std::string>{"Level", "Root", "Finish"}));
}

TEST_F(InspectorTreeTest, DestroyedObjectsLeaveTheTreeAndTheirFoldIsForgotten) {
  GameObject& root = Add("Root");
  GameObject& gate = Add("Gate", &root);
  Add("Car", &root);
  tree.SetExpanded(root, true);
  // Gives Gate a fold to remember. If folds were kept by address alone, an object created later in
  // the same place would inherit it.
  tree.SetExpanded(gate, true);
  const std::vector<InspectorRow> before = tree.Rows(engine.scenes());
  // A fatal check, because the row is dereferenced further down.
  ASSERT_NE(RowOf(before, "Gate"), nullptr);

  engine.DestroyImmediate(gate);
  EXPECT_FALSE(RowOf(before, "Gate")->object);  // what was kept reads as absent
  EXPECT_EQ(Names(tree.Rows(engine.scenes())), (std::vector<std::string>{"Level", "Root", "Car"}));
  // A new object may take the destroyed one's place in memory; it starts folded all the same.
  GameObject& next = Add("Next", &root);
  Add("Below", &next);
  EXPECT_FALSE(tree.IsExpanded(next));

  // A deferred destruction takes the object out at the end of the frame.
  engine.Destroy(root);
  engine.RunFrame();
  // The scene keeps its row even when it has no objects left.
  EXPECT_EQ(Names(tree.Rows(engine.scenes())), std::vector<std::string>{"Level"});
}

// ---------------------------------------------------------------- colours

enum class Look { Default, DefaultInactive, Highlight, HighlightInactive };

// One setup on Parent and the looks expected for the three rows. highlightChildren and
// customInactive have an effect only when highlighter is true.
struct ColourCase {
  const char* name;
  bool highlighter;  // on Parent
  bool highlightChildren;
  // When false, an inactive row falls back to the default inactive look, even on the object that
  // carries the highlighter.
  bool customInactive;
  bool parentActive;
  Look parent, child, sleeper;  // Child is active under Parent, Sleeper inactive
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.name;
}

// The four colours differ from one another, so a style that mixes up text and background, or
// active and inactive, cannot compare equal.
const glm::vec4 kBackground{0.9f, 0.2f, 0.2f, 1};
const glm::vec4 kText{1, 1, 1, 1};
const glm::vec4 kBackgroundInactive{0.3f, 0.1f, 0.1f, 1};
const glm::vec4 kTextInactive{0.6f, 0.6f, 0.6f, 1};

// The default inactive look differs from the default one only in its background; text colour and
// font style stay the same.
InspectorRowStyle Expected(Look look) {
  switch (look) {
    case Look::Default:
      return {HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR,
              HierarchyHighlighter::DEFAULT_TEXT_COLOR, FontStyle::NORMAL};
    case Look::DefaultInactive:
      return {HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE,
              HierarchyHighlighter::DEFAULT_TEXT_COLOR, FontStyle::NORMAL};
    case Look::Highlight:
      return {kBackground, kText, FontStyle::BOLD};
    case Look::HighlightInactive:
      return {kBackgroundInactive, kTextInactive, FontStyle::ITALIC};
  }
  // The switch handles every Look, so this is reached only for a value outside the enum.
  return {};
}

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class InspectorColours : public InspectorTreeTest,
                         public ::testing::WithParamInterface<ColourCase> {};

TEST_P(InspectorColours, RowsTakeTheHighlighterThatAppliesOrTheDefaults) {
  const ColourCase& c = GetParam();
  GameObject& parent = Add("Parent");
  Add("Child", &parent);
  Add("Sleeper", &parent).SetActive(false);
  if (c.highlighter) {
    // The inactive colours are filled in whether or not customInactive is set, so a row that used
    // them without the flag would fail the comparison.
    auto& h = parent.AddComponent<HierarchyHighlighter>(kBackground, kText, FontStyle::BOLD);
    h.HighlightChildren = c.highlightChildren;
    h.Custom_Inactive_Colors = c.customInactive;
    h.Background_Color_Inactive = kBackgroundInactive;
    h.Text_Color_Inactive = kTextInactive;
    h.TextStyle_Inactive = FontStyle::ITALIC;
  }
  parent.SetActive(c.parentActive);
  // Without this, Child and Sleeper would have no rows and RowOf would return null.
  tree.SetExpanded(parent, true);
  const std::vector<InspectorRow> rows = tree.Rows(engine.scenes());
  EXPECT_EQ(RowOf(rows, "Parent")->style, Expected(c.parent));
  EXPECT_EQ(RowOf(rows, "Child")->style, Expected(c.child));
  EXPECT_EQ(RowOf(rows, "Sleeper")->style, Expected(c.sleeper));
}

// With customInactive but no highlightChildren, Sleeper gets the default inactive look: the custom
// colours reach no further than the highlighter does. With Parent inactive, Child counts as
// inactive too, so all three rows share one look.
INSTANTIATE_TEST_SUITE_P(
    Highlighters, InspectorColours,
    ::testing::Values(ColourCase{"NoHighlighter", false, false, false, true, Look::Default,
                                 Look::Default, Look::DefaultInactive},
                      ColourCase{"HighlightsItsChildren", true, true, false, true, Look::Highlight,
                                 Look::Highlight, Look::DefaultInactive},
                      ColourCase{"HighlightsOnlyItsOwnRow", true, false, false, true,
                                 Look::Highlight, Look::Default, Look::DefaultInactive},
                      ColourCase{"CustomInactiveColours", true, true, true, true, Look::Highlight,
                                 Look::Highlight, Look::HighlightInactive},
                      ColourCase{"CustomInactiveColoursOnItsOwnRowOnly", true, false, true, true,
                                 Look::Highlight, Look::Default, Look::DefaultInactive},
                      ColourCase{"InactiveHighlightedObject", true, true, true, false,
                                 Look::HighlightInactive, Look::HighlightInactive,
                                 Look::HighlightInactive},
                      ColourCase{"InactiveWithoutCustomColours", true, true, false, false,
                                 Look::DefaultInactive, Look::DefaultInactive,
                                 Look::DefaultInactive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectorTreeTest, TheNearestHighlighterAboveDecides) {
  GameObject& top = Add("Top");
  top.AddComponent<HierarchyHighlighter>(kBackground, kText, FontStyle::BOLD);
  GameObject& middle = Add("Middle", &top);
  // Middle has a highlighter that applies to its own row only, which is the case that could
  // wrongly let Top's colours through to Bottom.
  middle.AddComponent<HierarchyHighlighter>(glm::vec4(0, 0, 1, 1)).HighlightChildren = false;
  GameObject& bottom = Add("Bottom", &middle);
  GameObject& side = Add("Side", &top);
  Add("Leaf", &side);
  for (GameObject* go : {&top, &middle, &bottom, &side}) tree.SetExpanded(*go, true);
  const std::vector<InspectorRow> rows = tree.Rows(engine.scenes());
  // Only the background is compared, as it is the only colour this test passes to Middle's
  // highlighter.
  EXPECT_EQ(RowOf(rows, "Middle")->style.background, glm::vec4(0, 0, 1, 1));
  // Middle's own highlighter keeps Top's from reaching below it.
  EXPECT_EQ(RowOf(rows, "Bottom")->style, Expected(Look::Default));
  // Side has no highlighter, so the search continues upwards and Leaf takes Top's, two levels
  // above.
  EXPECT_EQ(RowOf(rows, "Leaf")->style, Expected(Look::Highlight));
}

}  // namespace
