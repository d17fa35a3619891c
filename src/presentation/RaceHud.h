#pragma once

#include <string>

#include <glm/glm.hpp>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"
#include "race/LeadProgress.h"

class CarController;
namespace platform {
class LumoLabel;
class LumoWidget;
}  // namespace platform

// What a player reads during a race, kept up to date once a frame:
// - a badge with the number of cars in the peloton, riding `badgeHeight` metres above the
//   middle of the group as the main camera sees it, kept `badgeMargin` UI units inside the
//   screen's edges (and above its bottom when the group is behind the camera);
// - a progress bar: `progressFill` covers the share of `progressBack` that the leading car
//   has come along the level's track at its furthest ("Level/Track"), 0 at the start;
// - the money picked up in this level ("$13"), from MoneyPickedUp.
// Which screens show it is up to the scene (state watchers on the HUD's objects); a part
// left unset is skipped.
class RaceHud : public Tolvane::MediatorKinetra {
 public:
  std::string carsObject = "CarController";
  platform::Ref<platform::LumoLabel> badge;
  platform::Ref<platform::LumoWidget> progressBack;
  platform::Ref<platform::LumoWidget> progressFill;
  platform::Ref<platform::LumoLabel> moneyLabel;
  float badgeHeight = 3;   // metres above the group
  float badgeMargin = 90;  // UI units from the screen's edges

  void OnStart() override;
  void OnLateFrame() override;

  int cars() const { return cars_; }
  int money() const { return money_; }
  float progress() const { return lead_.Fraction(); }

 private:
  void OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message);
  void FindTrack();
  void PlaceBadge(const glm::vec3& middle);
  void ShowProgress();

  platform::Ref<CarController> steering_;
  bool trackSearched_ = false;
  LeadProgress lead_;
  int cars_ = -1;
  int money_ = 0;
  int shownMoney_ = -1;
};
