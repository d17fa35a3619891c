#include "gui/MenuKeys.h"

#include <limits>
#include <string>
#include <vector>

#include "gui/LumoFullscreenInputTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/KeyEvents.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoWidget.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace Tolvane::GUI {
namespace {

constexpr float kRingMargin = 14.0f;  // UI units the ring reaches past the button's edges

// A button the player can see and press, and where it is on the screen.
struct Target {
  platform::GameObject* object;
  platform::ScreenRect rect;
};

std::optional<platform::ScreenRect> VisibleRect(platform::GameObject& go, glm::ivec2 screen) {
  if (auto* lumo = go.GetComponent<platform::LumoButton>()) {
    if (!lumo->interactable) return std::nullopt;
    auto* widget = go.GetComponent<platform::LumoWidget>();
    if (!widget || widget->FinalAlpha() < 0.1f) return std::nullopt;
    return widget->PixelRect(screen);
  }
  if (auto* button = go.GetComponent<platform::Button>()) {
    if (!button->interactable) return std::nullopt;
    return platform::UiScreenRect(go, screen);
  }
  return std::nullopt;
}

std::vector<Target> Targets(platform::Engine& engine) {
  std::vector<Target> targets;
  const glm::ivec2 screen = engine.screenSize();
  engine.scenes().ForEachActiveObject([&](platform::GameObject& go) {
    const std::optional<platform::ScreenRect> rect = VisibleRect(go, screen);
    // Off the screen (a page of tiles slid away) is not there for the keys either.
    if (rect && rect->max.x > 0 && rect->max.y > 0 && rect->min.x < screen.x &&
        rect->min.y < screen.y)
      targets.push_back({&go, *rect});
  });
  return targets;
}

void Press(platform::GameObject& go) {
  if (auto* lumo = go.GetComponent<platform::LumoButton>()) return lumo->Click();
  if (auto* button = go.GetComponent<platform::Button>()) button->Click();
}

// The nearest target in `direction` (screen pixels, y up) from `from`, straight ahead
// counting less than off to the side; none when nothing lies that way. From a button only
// those within 45 degrees of the way asked count (Right from the grid's last free tile is
// not the Back button above it); from the screen's edge any target ahead does.
const Target* Nearest(const std::vector<Target>& targets, const platform::ScreenRect& from,
                      glm::vec2 direction, const platform::GameObject* skip, bool fromButton) {
  const Target* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    if (t.object == skip) continue;
    const glm::vec2 d = t.rect.center() - from.center();
    const float ahead = glm::dot(d, direction);
    const float aside = std::abs(glm::dot(d, glm::vec2(-direction.y, direction.x)));
    if (ahead <= 1.0f || (fromButton && aside > ahead)) continue;
    const float cost = ahead + 2.0f * aside;
    if (cost < bestCost) {
      bestCost = cost;
      best = &t;
    }
  }
  return best;
}

bool IsWayBack(const platform::GameObject& go) {
  if (go.name() == "BackButton") return true;
  // The end and error screens' way back; the pause menu's Menu button is not: Escape there
  // resumes the race.
  const platform::Transform* parent = go.transform().parent();
  return go.name() == "MenuButton" && parent && parent->gameObject().name() != "PauseMenu";
}

}  // namespace

MenuKeys& MenuKeys::Of(platform::Engine& engine) {
  return engine.GetOrAddService<MenuKeys>();
}

void MenuKeys::ShowRing(platform::Engine& engine, const platform::ScreenRect* over) {
  // Called every frame: the ring is looked for by name once, and again only once it is gone.
  if (!ring_) {
    platform::GameObject* ui = engine.scenes().FindObject("UI");
    platform::Transform* ring = ui ? ui->transform().Find("FocusRing") : nullptr;
    if (!ring) return;
    ring_ = &ring->gameObject();
  }
  platform::GameObject& go = *ring_.get();
  auto* widget = go.GetComponent<platform::LumoWidget>();
  if (!widget || !over) {
    if (go.activeSelf()) go.SetActive(false);
    return;
  }
  const glm::vec2 screen(engine.screenSize());
  widget->anchorMin = over->min / screen;
  widget->anchorMax = over->max / screen;
  widget->offsetMin = glm::vec2(-kRingMargin);
  widget->offsetMax = glm::vec2(kRingMargin);
  if (!go.activeSelf()) go.SetActive(true);
}

void MenuKeys::OnInput(platform::Engine& engine) {
  auto* tapTarget = Helpers::LumoFullscreenInputTarget::instance();
  if (releaseTap_) {
    releaseTap_ = false;
    if (tapTarget) tapTarget->OnPointerUp();
  }
  const platform::KeyEvents& keys = platform::KeyEvents::Of(engine);
  if (keys.thisFrame().empty() && !focused_.get()) return ShowRing(engine, nullptr);

  const std::vector<Target> targets = Targets(engine);
  const Target* current = nullptr;
  for (const Target& t : targets)
    if (t.object == focused_.get()) current = &t;
  if (!current) focused_ = nullptr;  // its screen went away

  for (const platform::KeyPress& press : keys.thisFrame()) {
    glm::vec2 direction(0);
    if (press.key == platform::Key::Up) direction = {0, 1};
    if (press.key == platform::Key::Down) direction = {0, -1};
    // Without a focus the side keys steer; they move a focus there is.
    if (current && press.key == platform::Key::Left) direction = {-1, 0};
    if (current && press.key == platform::Key::Right) direction = {1, 0};
    if (direction != glm::vec2(0)) {
      const Target* next = nullptr;
      if (current) {
        next = Nearest(targets, current->rect, direction, current->object, true);
      } else {
        // The first press enters from the screen's edge it points away from.
        const glm::vec2 screen(engine.screenSize());
        const glm::vec2 edge = screen * 0.5f - direction * screen * 0.5f;
        next = Nearest(targets, {edge - direction * 2.0f, edge - direction * 2.0f}, direction,
                       nullptr, false);
      }
      if (next) {
        focused_ = next->object;
        platform::Log::Debug("menu keys: focus on \"" + next->object->name() + "\"");
        current = next;
      }
    } else if (!press.repeat &&
               (press.key == platform::Key::Enter || press.key == platform::Key::Space)) {
      if (current) {
        Press(*current->object);  // the focus stays: a settings toggle is pressed again
        break;                    // the press may have changed the screen under the keys
      } else if (tapTarget) {
        tapTarget->OnPointerDown();  // a tap of the whole screen, let go next frame
        releaseTap_ = true;
      }
    } else if (!press.repeat && press.key == platform::Key::Back) {
      if (current) {
        focused_ = nullptr;
        current = nullptr;
        continue;
      }
      for (const Target& t : targets)
        if (IsWayBack(*t.object)) {
          Press(*t.object);
          break;
        }
    }
  }
  ShowRing(engine, current ? &current->rect : nullptr);
}

}  // namespace Tolvane::GUI
