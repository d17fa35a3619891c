/*
 * Drives a RaceHud through engine frames and reads back its two labels, its progress fill and its
 * badge's place on the screen. The fixture builds the track, the camera and the widgets by hand
 * and gives the HUD its widget pointers. Each test adds or moves cars or posts money, runs a frame
 * so that the HUD can catch up, and then checks the result.
 */
#include "presentation/RaceHud.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "race/CarController.h"
#include "race/TrackPath.h"
#include "support/RaceFixture.h"

namespace {

// A level whose track runs 100 m along +x, a camera above its start looking along it, a
// phone-shaped screen, and the HUD's widgets below a widget root.
class Hud : public racetest::RaceFixture {
 protected:
  Hud() {
    engine.SetScreenSize({1080, 1920});
    platform::GameObject& level = engine.CreateObject("Level");
    // At 100 m long, the track makes a car's x read as a percentage: x = 25 is progress 0.25.
    DetachedChild(level, "Track").AddComponent<TrackPath>().points = {{0, 0, 0}, {100, 0, 0}};
    MainCamera({-20, 20, 0}, {35, 90, 0});
    steering = &engine.CreateObject("CarController").AddComponent<CarController>();
    // Disabled, the controller serves here as the list of cars, which AddCar fills by hand.
    steering->SetEnabled(false);

    platform::GameObject& ui = engine.CreateObject("UI");
    ui.AddComponent<platform::LumoRoot>();
    platform::GameObject& hudObject = Child(ui, "Hud");
    hud = &hudObject.AddComponent<RaceHud>();
    hud->badge = &Child(hudObject, "CarBadge").AddComponent<platform::LumoLabel>();
    hud->moneyLabel = &Child(hudObject, "Money").AddComponent<platform::LumoLabel>();
    back = &Child(hudObject, "Back").AddComponent<platform::LumoTextureSprite>();
    back->anchorToScreen = true;
    back->anchorMin = {0, 1};
    back->anchorMax = {1, 1};
    // The anchors span the screen's width, so at 1080 px the bar runs from 200 to 1080 - 200 =
    // 880, which is 680 px wide.
    back->offsetMin = {200, -120};
    back->offsetMax = {-200, -80};
    fill = &Child(hudObject, "Fill").AddComponent<platform::LumoTextureSprite>();
    hud->progressBack = back;
    hud->progressFill = fill;
  }

  // The car is named after the number of cars already listed (Car0, Car1), and its yaw of 90
  // degrees turns it along the track. The returned reference lets a test move or destroy it later.
  Car& AddCar(glm::vec3 position) {
    Car& car = SpawnCar("Car" + std::to_string(steering->cars.size()), position, {0, 90, 0}, false);
    steering->cars.emplace_back(car);
    return car;
  }

  void Money(int amount) {
    GameMessages::MoneyPickedUp m;
    m.amount = amount;
    bus->Post(m);
  }

  // The badge's middle on the screen, in pixels.
  glm::vec2 BadgePixel() {
    const auto rect = hud->badge->PixelRect(engine.screenSize());
    return rect->center();
  }

  platform::GameObject& Child(platform::GameObject& parent, const std::string& name) {
    platform::GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }

  CarController* steering = nullptr;
  RaceHud* hud = nullptr;
  platform::LumoTextureSprite* back = nullptr;
  platform::LumoTextureSprite* fill = nullptr;
};

TEST_F(Hud, CountsTheCarsAndTheMoneyAndFillsTheBarToTheLeadsFurthestProgress) {
  AddCar({10, 0.5f, 0});
  // The lead stands 1 m off the centre line, which must not change its progress of 25 / 100.
  Car& lead = AddCar({25, 0.5f, 1});
  engine.RunFrames(1);
  EXPECT_EQ(hud->badge->text, "2");
  EXPECT_EQ(hud->moneyLabel->text, "$0");
  EXPECT_NEAR(hud->progress(), 0.25f, 1e-3f);
  // The fill runs from the bar's left edge to a quarter of the way along it.
  EXPECT_EQ(fill->anchorMin, back->anchorMin);
  EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-3f);
  // Anchor and offset both move with progress: at 0.25 the offset is 100, so the right edge lies
  // at 270 + 100 = 370 px, the same as 200 + a quarter of 680.
  EXPECT_NEAR(fill->offsetMax.x, 200 + 0.25f * (-200 - 200), 1e-2f);

  Money(3);
  Money(5);
  lead.DestroyCar();  // the lead is gone: the bar keeps how far the peloton got
  engine.RunFrames(1);
  EXPECT_EQ(hud->moneyLabel->text, "$8");
  EXPECT_EQ(hud->badge->text, "1");
  EXPECT_NEAR(hud->progress(), 0.25f, 1e-3f);

  // The remaining car passes the old mark of 25, so the bar grows again.
  steering->cars.front()->transform().SetPosition({60, 0.5f, 0});
  engine.RunFrames(1);
  EXPECT_NEAR(hud->progress(), 0.6f, 1e-3f);
}

TEST_F(Hud, TheBadgeRidesAboveTheGroupAndStaysOnTheScreen) {
  Car& car = AddCar({20, 0.5f, 0});
  engine.RunFrames(1);
  platform::Camera* camera = platform::Camera::Main();
  const glm::vec3 above = camera->WorldToScreenPoint({20, 0.5f + hud->badgeHeight, 0});
  EXPECT_NEAR(glm::distance(BadgePixel(), glm::vec2(above)), 0, 1.5f);

  const float margin = hud->badgeMargin;  // a unit is a pixel on this screen
  // The first two places lie far out to either side of the view; the third is 40 m behind the
  // camera's x of -20, where a plain projection would mirror the point.
  for (glm::vec3 far :
       {glm::vec3(20, 0.5f, 400), glm::vec3(20, 0.5f, -400), glm::vec3(-60, 0.5f, 0)}) {
    SCOPED_TRACE(far.z);
    car.transform().SetPosition(far);
    engine.RunFrames(1);
    const glm::vec2 at = BadgePixel();
    EXPECT_GE(at.x, margin - 0.5f);
    EXPECT_LE(at.x, 1080 - margin + 0.5f);
    EXPECT_GE(at.y, margin - 0.5f);
    EXPECT_LE(at.y, 1920 - margin + 0.5f);
  }
}

}  // namespace
