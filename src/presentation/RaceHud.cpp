/*
 * Counts the surviving cars once per frame, averages their positions and offers each position to
 * the lead tracker, then refreshes the badge, the progress bar and the money label from the
 * results. Money arrives by message in between and is only added up; the label catches up in the
 * next late frame. The car controller and the track are looked up lazily and kept once found.
 */
#include "presentation/RaceHud.h"

#include <algorithm>
#include <string>

#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/TrackPath.h"

void RaceHud::OnStart() {
  mediator->Subscribe<GameMessages::MoneyPickedUp>({this, &RaceHud::OnMoneyPickedUp});
}

void RaceHud::OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message) {
  money_ += message.amount;
}

void RaceHud::FindTrack() {
  // The level is placed by the gameplay controller's start-up, so it is looked for late.
  if (trackSearched_) return;
  platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
  if (!level) return;
  // Set as soon as the level exists, so a level without a track is not searched again every frame;
  // the lead tracker then stays as it was constructed.
  trackSearched_ = true;
  platform::Transform* t = level->transform().Find("Track");
  if (TrackPath* path = t ? t->gameObject().GetComponent<TrackPath>() : nullptr)
    lead_ = LeadProgress(TrackProgress(*path));
}

void RaceHud::OnLateFrame() {
  if (!steering_) steering_ = SceneTools::FindWithComponent<CarController>(carsObject);
  // Must come before the loop: finding the track replaces the whole lead tracker, and with it any
  // position already seen.
  FindTrack();
  int n = 0;
  glm::vec3 sum(0);
  if (CarController* steering = steering_.get()) {
    for (const auto& ref : steering->Cars()) {
      const Car* car = ref.get();
      if (!car || car->Destroyed()) continue;
      const glm::vec3 p = car->transform().position();
      sum += p;
      ++n;
      lead_.See(p);
    }
  }
  if (platform::LumoLabel* label = badge.get()) {
    // The stored count starts at -1, so the first pass writes the text even for 0 cars.
    if (n != cars_) label->text = std::to_string(n);
    // With no cars there is no middle to divide out, and the badge stays where it was.
    if (n > 0) PlaceBadge(sum / static_cast<float>(n));
  }
  cars_ = n;
  ShowProgress();
  // The shown amount starts at -1, so "$0" appears before any pickup. It is updated only together
  // with the label.
  if (platform::LumoLabel* label = moneyLabel.get(); label && money_ != shownMoney_) {
    label->text = "$" + std::to_string(money_);
    shownMoney_ = money_;
  }
}

void RaceHud::PlaceBadge(const glm::vec3& middle) {
  platform::LumoLabel* label = badge.get();
  platform::Camera* camera = platform::Camera::Main();
  platform::LumoRoot* root = label->root();
  if (!camera || !root) return;
  const glm::ivec2 screen = platform::Engine::Get().screenSize();
  const glm::vec3 at = camera->WorldToScreenPoint(middle + glm::vec3(0, badgeHeight, 0));
  glm::vec2 units = root->PixelsToUnits({at.x, at.y}, screen);
  const glm::vec2 half = root->ScreenSizeInUnits(screen) * 0.5f;
  // Half a width of 1080 units less a margin of 90 leaves 450 either side of the centre. A margin
  // wider than the half screen gives 0, which keeps the clamp's bounds in order and centres the
  // badge.
  const glm::vec2 room = glm::max(half - glm::vec2(badgeMargin), glm::vec2(0));
  if (at.z <= 0) units = {-units.x, -room.y};  // behind the camera: mirrored, so at the bottom
  units = glm::clamp(units, -room, room);
  // The badge's object sits below the root, unscaled: its local position is in UI units.
  platform::Transform& t = label->transform();
  // The parent's offset from the root is taken off again: with the parent 100 units right of the
  // root, a target of 300 becomes a local x of 200.
  const glm::vec3 parent =
      t.parent() ? t.parent()->position() - root->transform().position() : glm::vec3(0);
  t.SetLocalPosition(glm::vec3(units, 0) - parent);
}

void RaceHud::ShowProgress() {
  platform::LumoWidget* back = progressBack.get();
  platform::LumoWidget* fill = progressFill.get();
  if (!back || !fill) return;
  // The fill's right edge moves from the bar's left edge to its right edge.
  const float f = lead_.Fraction();
  fill->anchorToScreen = back->anchorToScreen;
  fill->anchorMin = back->anchorMin;
  fill->offsetMin = back->offsetMin;
  // Anchors and offsets are interpolated alike, so the fill fits bars that stretch with the
  // screen. Anchors 0.1 to 0.9 at half way give 0.5; offsets 10 to -10 at a quarter give 5.
  fill->anchorMax = {back->anchorMin.x + (back->anchorMax.x - back->anchorMin.x) * f,
                     back->anchorMax.y};
  fill->offsetMax = {back->offsetMin.x + (back->offsetMax.x - back->offsetMin.x) * f,
                     back->offsetMax.y};
}
