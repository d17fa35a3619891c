/*
 * Tests how PanelAutoStack hands out depths below its root. Each test builds a small tree inside
 * Spawn, lets the stack number it in its start-up step or through Restack, and reads the depths
 * back from the panels and widgets. The root's own depth, or a setting when it has none, is where
 * the numbering begins.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gui/GuiFixture.h"
#include "gui/PanelAutoStack.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoWidget.h"

namespace {

using Tolvane::GUI::PanelAutoStack;

class PanelAutoStackTest : public guitest::GuiTest {
 protected:
  // The reference is taken before release(), which leaves `child` null. From then on the parent's
  // hierarchy holds the object, so the caller must not delete it.
  static platform::GameObject& Child(platform::GameObject& parent, const std::string& name) {
    auto child = platform::GameObject::CreateDetached(name);
    platform::GameObject& ref = *child;
    child.release()->transform().SetParent(&parent.transform(), false);
    return ref;
  }
  // The object must carry a panel, since the result of the lookup is dereferenced unchecked.
  static int PanelDepth(platform::GameObject& go) {
    return go.GetComponent<platform::LumoPanel>()->depth;
  }
  static int WidgetDepth(platform::GameObject& go) {
    return go.GetComponent<platform::LumoWidget>()->depth;
  }
};

// Root of depth 10 with children A (panel), B (neither) and B's child C (widget).
TEST_F(PanelAutoStackTest, NumbersPanelsAndWidgetsInPreOrderSkippingPlainObjects) {
  platform::GameObject* a = nullptr;
  platform::GameObject* c = nullptr;
  platform::GameObject& root = Spawn("Root", [&](platform::GameObject& g) {
    g.AddComponent<platform::LumoPanel>().depth = 10;
    a = &Child(g, "A");
    a->AddComponent<platform::LumoPanel>();
    platform::GameObject& b = Child(g, "B");
    c = &Child(b, "C");
    c->AddComponent<platform::LumoWidget>();
    // With steps of 2 the root keeps 10, A gets 10 + 2 = 12, and C gets 14 because B takes no
    // number.
    g.AddComponent<PanelAutoStack>().increment = 2;
  });
  engine.RunFrame();  // restacks in its start-up step
  EXPECT_EQ(PanelDepth(root), 10);
  EXPECT_EQ(PanelDepth(*a), 12);
  EXPECT_EQ(WidgetDepth(*c), 14);
}

// Inactive children are numbered too; an object with a panel and a widget gives both the
// same depth and takes one number; labels are widgets.
TEST_F(PanelAutoStackTest, InactiveChildrenAndDoubleCarriersTakeOneNumberEach) {
  platform::GameObject* both = nullptr;
  platform::GameObject* hidden = nullptr;
  platform::GameObject* label = nullptr;
  platform::GameObject& root = Spawn("Root", [&](platform::GameObject& g) {
    g.AddComponent<platform::LumoWidget>().depth = 3;
    both = &Child(g, "Both");
    both->AddComponent<platform::LumoPanel>();
    both->AddComponent<platform::LumoWidget>();
    hidden = &Child(*both, "Hidden");
    hidden->AddComponent<platform::LumoPanel>();
    hidden->SetActive(false);
    label = &Child(g, "Label");
    label->AddComponent<platform::LumoLabel>();
    // Start-up restacking is off, so the depths stay at 0 until the explicit Restack below, which
    // works regardless of this setting.
    g.AddComponent<PanelAutoStack>().restackOnStart = false;
  });
  engine.RunFrame();
  EXPECT_EQ(PanelDepth(*both), 0);  // not restacked on start

  root.GetComponent<PanelAutoStack>()->Restack();
  // Counting from the root's widget depth 3, "Both" uses 4 for its two components, its inactive
  // child gets 5, and the label 6.
  EXPECT_EQ(WidgetDepth(root), 3);
  EXPECT_EQ(PanelDepth(*both), 4);
  EXPECT_EQ(WidgetDepth(*both), 4);
  EXPECT_EQ(PanelDepth(*hidden), 5);
  EXPECT_EQ(WidgetDepth(*label), 6);
}

// The first child gets the starting value 7 itself, not 7 plus the increment. The negative
// increment then counts down: 7 - 3 = 4.
TEST_F(PanelAutoStackTest, RootWithoutPanelStartsFromItsSettingAndTakesNoNumber) {
  platform::GameObject* first = nullptr;
  platform::GameObject* second = nullptr;
  platform::GameObject& root = Spawn("Root", [&](platform::GameObject& g) {
    first = &Child(g, "First");
    first->AddComponent<platform::LumoPanel>();
    second = &Child(g, "Second");
    second->AddComponent<platform::LumoPanel>();
    auto& stack = g.AddComponent<PanelAutoStack>();
    stack.startFromWhenNoWidget = 7;
    stack.increment = -3;
  });
  engine.RunFrame();
  auto* stack = root.GetComponent<PanelAutoStack>();
  EXPECT_EQ(stack->GetDepth(root), 7);
  // False reports that the object had neither a panel nor a widget to write to.
  EXPECT_FALSE(stack->SetDepth(root, 1));
  EXPECT_EQ(PanelDepth(*first), 7);
  EXPECT_EQ(PanelDepth(*second), 4);
}

TEST_F(PanelAutoStackTest, DepthsPastTheIntRangeFailInsteadOfWrapping) {
  platform::GameObject* last = nullptr;
  platform::GameObject& root = Spawn("Root", [&](platform::GameObject& g) {
    // "Top" still fits, at exactly INT_MAX; "Past" would need one more, so the error must name it.
    g.AddComponent<platform::LumoPanel>().depth = INT_MAX - 1;
    Child(g, "Top").AddComponent<platform::LumoPanel>();
    last = &Child(g, "Past");
    last->AddComponent<platform::LumoPanel>();
    g.AddComponent<PanelAutoStack>().restackOnStart = false;
  });
  auto* stack = root.GetComponent<PanelAutoStack>();
  try {
    stack->Restack();
    FAIL() << "no error";
  } catch (const std::overflow_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Past\""), std::string::npos) << e.what();
  }
  // The failing object keeps its old depth, as the range is checked before anything is written to
  // it.
  EXPECT_EQ(PanelDepth(*last), 0);
}

}  // namespace
