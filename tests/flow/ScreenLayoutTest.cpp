#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "platform/input/AppEvents.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/ui/UiLayout.h"
#include "platform/uidraw/LabelText.h"
#include "settings/SettingsScreenFixture.h"

// Every screen of the entry scene on phone and desktop window shapes: what is shown stands
// whole on the screen, the screen's elements do not run into each other, text keeps a
// readable size, and a window turned landscape and back gives the portrait layout exactly.
namespace screenlayouttest {
namespace {

using flowtest::GameState;
using flowtest::GameStateManager;
using platform::ScreenRect;

// The smallest window the game is made for is 540 pixels on its short side. There a line of
// text is at least 22 px from line to line (DejaVu Sans: a cap height of about 14 px, as
// large as the 540x960 phone layout's smallest button and body text), and the small marks
// on a level's tile ("locked", "play", the tick) beside its 48 px number at least 15 px.
constexpr float kMinLine = 22;
constexpr float kMinMarkLine = 15;

struct Screen {
  const char* name;
  // The objects below "UI" whose children are the screen's elements, each element with
  // everything below it.
  std::vector<std::string> groups;
  // Elements of their own (object paths below "UI").
  std::vector<std::string> elements;
  // Pairs of elements laid over each other on purpose.
  std::vector<std::pair<std::string, std::string>> overlaps;
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"Title",
       {"TitleScreen"},
       {"UIManager/LevelLabel"},
       {{"TitleScreen/TitleShadow", "TitleScreen/Title"}}},
      {"Levels", {"LevelSelect", "LevelSelect/Pager"}, {}, {}},
      {"Settings",
       {"SettingsScreen"},
       {},
       {{"SettingsScreen/VolumeDown", "SettingsScreen/Volume"},
        {"SettingsScreen/Volume", "SettingsScreen/VolumeUp"}}},
      {"Win", {"EndSuccess"}, {}, {}},
      {"Loss", {"EndFailure"}, {}, {}},
      {"Pause", {"PauseMenu"}, {}, {}},
      {"Error", {"ErrorScreen"}, {}, {}},
      {"Waiting",
       {"WaitingScreen", "Hud"},
       {"UIManager/LevelLabel", "DragHint/Hint"},
       {{"Hud/ProgressBack", "Hud/ProgressFill"}}},
      {"Race",
       {"Hud"},
       {"UIManager/LevelLabel", "DragHint/Hint", "PauseButton"},
       {{"Hud/ProgressBack", "Hud/ProgressFill"}}},
  };
  return screens;
}

struct Shape {
  const char* name;
  glm::ivec2 size;
};

const Shape kPortrait{"Phone540x960", {540, 960}};
const std::vector<Shape> kShapes = {kPortrait,
                                    {"Tablet768x1024", {768, 1024}},
                                    {"Window960x540", {960, 540}},
                                    {"Window1280x720", {1280, 720}},
                                    {"Window1920x1080", {1920, 1080}},
                                    {"Window1024x768", {1024, 768}}};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  // More than a pixel's sliver either way: rounding at touching edges is no overlap.
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1 &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

std::string Str(const ScreenRect& r) {
  std::ostringstream os;
  os << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
  return os.str();
}

// Where a label's text is drawn: its measured size through the label's scale, aligned in
// its widget and centred vertically. Text may run over its widget's sides.
ScreenRect TextRect(const platform::LumoLabel& label, const ScreenRect& box, glm::ivec2 screen) {
  const float scale = platform::LabelLineHeight(label, screen) / static_cast<float>(label.fontSize);
  const glm::vec2 text = platform::MeasureLabel(label) * scale;
  float left = box.center().x - text.x / 2;
  if (label.alignment == platform::LumoTextAlignment::Left) left = box.min.x;
  if (label.alignment == platform::LumoTextAlignment::Right) left = box.max.x - text.x;
  const float bottom = box.center().y - text.y / 2;
  return {{left, bottom}, {left + text.x, bottom + text.y}};
}

class ScreenLayout : public settingstest::SettingsScreenTest {
 protected:
  glm::vec2 Centre() const { return glm::vec2(engine->screenSize()) / 2.0f; }

  void UseShape(glm::ivec2 size) {
    pointer->Resize(size);
    Frames(2);  // the size is read at the next input step, the places follow in its frame
  }

  // Shows the screen as a player reaches it.
  void Reach(const std::string& name) {
    if (name == "Levels") GameStateManager::forceNextInitialState = GameState::LEVEL_SELECT;
    if (name == "Win") GameStateManager::forceNextInitialState = GameState::GAME__END__SUCCESS;
    if (name == "Loss") GameStateManager::forceNextInitialState = GameState::GAME__END__FAILURE;
    if (name == "Waiting") GameStateManager::forceNextInitialState = GameState::GAME__WAITING;
    if (name == "Error") platform::Prefs::SetInt("Release2_MaxFinishedLevel", INT_MAX);
    Load();
    Seconds(1);
    if (name == "Settings") TapOn("TitleScreen/SettingsButton");
    if (name == "Race" || name == "Pause" || name == "Error") Tap(Centre());
    if (name == "Pause") {
      Seconds(1);
      platform::AppEvents::Of(*engine).Post(platform::AppEvent::EscapePressed);
    }
    Seconds(2);  // the fades and the count-ups run out
  }

  // Every widget drawn below the object and where it draws.
  std::vector<std::pair<const platform::LumoWidget*, ScreenRect>> Drawn(
      platform::GameObject& top) const {
    const glm::ivec2 screen = engine->screenSize();
    std::vector<std::pair<const platform::LumoWidget*, ScreenRect>> out;
    for (const platform::LumoWidget* w : top.GetComponentsInChildren<platform::LumoWidget>()) {
      const platform::LumoPanel* panel = w->panel();
      if (!w->enabled() || (panel && !panel->enabled()) || w->FinalAlpha() < 0.02f) continue;
      const auto rect = w->PixelRect(screen);
      if (!rect) continue;
      // A backdrop (dimmer, blocker) covers the whole screen by design.
      if (w->anchorToScreen && rect->size() == glm::vec2(screen)) continue;
      // A label draws its text only (which may run over its box), any other widget its box.
      if (const auto* label = dynamic_cast<const platform::LumoLabel*>(w)) {
        if (!label->text.empty()) out.emplace_back(w, TextRect(*label, *rect, screen));
      } else if (dynamic_cast<const platform::LumoTextureSprite*>(w) ||
                 dynamic_cast<const platform::LumoAtlasSprite*>(w)) {
        out.emplace_back(w, *rect);
      }
    }
    return out;
  }

  // The screen's elements shown now and the rectangle each covers.
  std::map<std::string, ScreenRect> Elements(const Screen& s) const {
    std::set<std::string> names(s.elements.begin(), s.elements.end());
    for (const std::string& group : s.groups)
      for (platform::Transform* child : Ui(group).transform().children())
        names.insert(group + "/" + child->gameObject().name());
    for (const std::string& group : s.groups) names.erase(group);
    std::map<std::string, ScreenRect> out;
    for (const std::string& name : names) {
      platform::GameObject& go = Ui(name);
      if (!go.activeInHierarchy()) continue;
      const auto drawn = Drawn(go);
      if (drawn.empty()) continue;
      ScreenRect all = drawn.front().second;
      for (const auto& d : drawn) all = Union(all, d.second);
      out[name] = all;
    }
    return out;
  }

  void ExpectLaidOut(const Screen& s) const {
    const glm::vec2 screen(engine->screenSize());
    const auto elements = Elements(s);
    EXPECT_GE(elements.size(), 2u) << "the screen shows its elements";
    for (auto a = elements.begin(); a != elements.end(); ++a) {
      const ScreenRect& r = a->second;
      EXPECT_TRUE(r.min.x >= -1 && r.min.y >= -1 && r.max.x <= screen.x + 1 &&
                  r.max.y <= screen.y + 1)
          << a->first << " runs off the screen: " << Str(r);
      for (auto b = std::next(a); b != elements.end(); ++b) {
        const bool meant = std::any_of(s.overlaps.begin(), s.overlaps.end(), [&](const auto& p) {
          return (p.first == a->first && p.second == b->first) ||
                 (p.first == b->first && p.second == a->first);
        });
        // The car count follows the group over the track and may pass under anything.
        const bool badge = a->first == "Hud/CarBadge" || b->first == "Hud/CarBadge";
        if (!meant && !badge) {
          EXPECT_FALSE(Overlap(r, b->second))
              << a->first << " " << Str(r) << " runs into " << b->first << " " << Str(b->second);
        }
      }
    }
    for (const std::string& group : s.groups)
      for (const auto& [widget, rect] : Drawn(Ui(group))) {
        const auto* label = dynamic_cast<const platform::LumoLabel*>(widget);
        if (!label || label->text.empty()) continue;
        const std::string path = platform::HierarchyPath(label->gameObject());
        const bool mark = path.find("/Book/") != std::string::npos &&
                          label->gameObject().GetComponent<platform::LumoButton>() == nullptr;
        const float line = platform::LabelLineHeight(*label, engine->screenSize());
        EXPECT_GE(line, mark ? kMinMarkLine : kMinLine) << path << " \"" << label->text << "\"";
      }
  }

  // The rectangle of every widget of the UI, shown or not, by its object's path.
  std::map<std::string, ScreenRect> AllRects() const {
    std::map<std::string, ScreenRect> out;
    for (const platform::LumoWidget* w :
         engine->scenes().FindObject("UI")->GetComponentsInChildren<platform::LumoWidget>(true))
      if (const auto rect = w->PixelRect(engine->screenSize()))
        out[platform::HierarchyPath(w->gameObject())] = *rect;
    return out;
  }
};

struct LayoutCase {
  std::string screen;
  Shape shape;
  bool resized;  // reached in portrait, then the window turned to `shape`
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.screen << "_" << c.shape.name << (c.resized ? "_Resized" : "");
}

class EveryScreen : public ScreenLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EveryScreen, StandsWholeApartAndReadable) {
  const LayoutCase& c = GetParam();
  const Screen& s = *std::find_if(Screens().begin(), Screens().end(),
                                  [&](const Screen& x) { return x.name == c.screen; });
  UseShape(c.resized ? kPortrait.size : c.shape.size);
  Reach(s.name);
  const auto portrait = AllRects();
  if (c.resized) UseShape(c.shape.size);
  ExpectLaidOut(s);
  if (c.resized) {
    // And back: every widget where the portrait layout had it.
    UseShape(kPortrait.size);
    const auto back = AllRects();
    ASSERT_EQ(back.size(), portrait.size());
    for (const auto& [path, rect] : portrait) {
      // The car count follows the cars, the hint's hand swings, the progress fills: they move
      // on their own.
      if (path.find("CarBadge") != std::string::npos ||
          path.find("Hint/Hand") != std::string::npos ||
          path.find("ProgressFill") != std::string::npos)
        continue;
      const ScreenRect& now = back.at(path);
      EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(now.min - rect.min), glm::vec2(0.01f))) &&
                  glm::all(glm::lessThan(glm::abs(now.max - rect.max), glm::vec2(0.01f))))
          << path << " was " << Str(rect) << ", is " << Str(now);
    }
  }
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> out;
  for (const Screen& s : Screens())
    for (const Shape& shape : kShapes) {
      out.push_back({s.name, shape, false});
      if (shape.size.x > shape.size.y) out.push_back({s.name, shape, true});
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return info.param.screen + "_" + info.param.shape.name +
                                  (info.param.resized ? "_Resized" : "");
                         });

// The engine-UI buttons of the title and the level select are invisible press areas under
// a look drawn by the widget toolkit: on every shape the press lands where the look is.
TEST_F(ScreenLayout, PressAreasCoverTheirLooks) {
  for (const Shape& shape : kShapes) {
    for (const auto& [state, area, look] :
         {std::tuple{GameState::MAIN_MENU, "TitleButtons/LevelsButton",
                     "TitleScreen/LevelsButtonLook"},
          std::tuple{GameState::LEVEL_SELECT, "LevelSelectButtons/BackButton",
                     "LevelSelect/BackButtonLook"}}) {
      flowtest::ForgetProcessState();  // each load starts as a new process does
      GameStateManager::forceNextInitialState = state;
      UseShape(shape.size);
      Load();
      Seconds(1);
      const auto pressed = platform::UiScreenRect(
          *engine->scenes().FindObject(std::string(area).substr(std::string(area).find('/') + 1)),
          shape.size);
      const auto drawn = Ui(look).GetComponent<platform::LumoWidget>()->PixelRect(shape.size);
      ASSERT_TRUE(pressed && drawn) << area;
      EXPECT_LT(glm::length(pressed->min - drawn->min), 2.0f) << shape.name << " " << area;
      EXPECT_LT(glm::length(pressed->max - drawn->max), 2.0f) << shape.name << " " << area;
    }
  }
}

}  // namespace
}  // namespace screenlayouttest
