/*
 * Runs two kinds of label animation from race messages. OnActivated lights the gate's label and
 * remembers the gate; OnSpawned then counts the new cars on a rising label, so it relies on the
 * activation having come first. OnFrame ages both in game time. A finished flash is erased, while
 * a finished popup stays in popups_ for FreePopup to hand out again.
 */
#include "presentation/GateFeedback.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "messaging/MultiplyTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/uidraw/WorldLabel.h"
#include "presentation/EasyEffects.h"
#include "race/Car.h"

void GateFeedback::OnStart() {
  mediator->Subscribe<GameMessages::MultiplyTriggerActivated>({this, &GateFeedback::OnActivated});
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &GateFeedback::OnSpawned});
}

void GateFeedback::OnActivated(const GameMessages::MultiplyTriggerActivated& message) {
  MultiplyTrigger* trigger = message.trigger.get();
  if (!trigger) return;
  platform::GameObject& gate = trigger->gameObject();
  lastGate_ = &gate;
  if (platform::WorldLabel* label = gate.GetComponent<platform::WorldLabel>()) {
    // A label already glowing only has its age reset. A second entry would save the glowing colour
    // and swollen size as the label's own and leave it that way.
    auto it = std::find_if(flashes_.begin(), flashes_.end(),
                           [&](const Flash& f) { return f.label.get() == label; });
    if (it == flashes_.end()) {
      flashes_.push_back({label, label->color, label->fontSize, 0});
    } else {
      it->age = 0;
    }
  }
  if (flashEffect.empty()) return;
  try {
    Tolvane::EasyEffects::FindInstance(effectsObject)
        .Spawn(flashEffect, gate.transform().position());
  } catch (const std::exception& e) {
    if (!reported_) platform::Log::Error(std::string("GateFeedback: ") + e.what());
    reported_ = true;
  }
}

void GateFeedback::OnSpawned(const GameMessages::CarsSpawned& message) {
  const int n = static_cast<int>(message.cars.size());
  if (n == 0) return;
  // The spawner answers a gate's activation at once, so the last gate is this one.
  platform::GameObject* gate = lastGate_.get();
  // A merge does not reset the age, so the window runs from the first cars: 2 cars and then 3
  // within mergeSeconds turn "+2" into "+5".
  for (Popup& p : popups_) {
    if (p.live && p.gate.get() == gate && p.age < mergeSeconds) {
      p.cars += n;
      p.label->text = "+" + std::to_string(p.cars);
      return;
    }
  }
  const Car* source = message.sourceCar.get();
  glm::vec3 from = source ? source->transform().position()
                          : (gate ? gate->transform().position() : glm::vec3(0));
  Popup& p = FreePopup();
  p.gate = gate;
  p.from = from + glm::vec3(0, startHeight, 0);
  p.cars = n;
  p.age = 0;
  p.live = true;
  p.label->text = "+" + std::to_string(n);
  p.label->color = popupColor;
  p.label->transform().SetPosition(p.from);
  p.label->gameObject().SetActive(true);
}

// The reference points into popups_, and a later call may grow the vector and move its entries, so
// it must be used before then. Entries whose label is gone are passed over.
GateFeedback::Popup& GateFeedback::FreePopup() {
  for (Popup& p : popups_)
    if (!p.live && p.label) return p;
  platform::GameObject& go = platform::Engine::Get().CreateObject("GatePopup");
  go.transform().SetParent(&transform(), false);
  auto& label = go.AddComponent<platform::WorldLabel>();
  label.fontSize = popupFontSize;
  label.bold = true;
  label.referenceDistance = popupReferenceDistance;
  popups_.push_back({nullptr, &label, glm::vec3(0), 0, 0, false});
  return popups_.back();
}

void GateFeedback::OnFrame() {
  const float dt = platform::Engine::Get().time().deltaTime;
  for (auto it = flashes_.begin(); it != flashes_.end();) {
    platform::WorldLabel* label = it->label.get();
    if (!label) {
      it = flashes_.erase(it);
      continue;
    }
    it->age += dt;
    // The floor keeps a flashSeconds of 0 from dividing by zero. At 0.1 s of 0.4, t is 0.25 and
    // glow 0.5625, so a font size of 100 is drawn at 120.
    const float t = std::clamp(it->age / std::max(flashSeconds, 1e-3f), 0.0f, 1.0f);
    const float glow = (1 - t) * (1 - t);
    label->color = glm::mix(it->color, flashColor, glow);
    label->fontSize = static_cast<int>(std::lround(it->fontSize * (1 + flashGrowth * glow)));
    if (t >= 1) {
      label->color = it->color;
      label->fontSize = it->fontSize;
      it = flashes_.erase(it);
    } else {
      ++it;
    }
  }
  for (Popup& p : popups_) {
    if (!p.live) continue;
    platform::WorldLabel* label = p.label.get();
    if (!label) {
      p.live = false;
      continue;
    }
    p.age += dt;
    const float t = std::clamp(p.age / std::max(popupSeconds, 1e-3f), 0.0f, 1.0f);
    const float rise = 1 - (1 - t) * (1 - t);  // quick at first, settling
    label->transform().SetPosition(p.from + glm::vec3(0, riseMetres * rise, 0));
    glm::vec4 c = popupColor;
    // Full opacity for the first half, then a straight fade: at t = 0.75 half the alpha is left.
    c.a *= t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f;
    label->color = c;
    if (t >= 1) {
      p.live = false;
      label->gameObject().SetActive(false);
    }
  }
}

// The texts come in the order of the pool, which need not be the order of appearance.
std::vector<std::string> GateFeedback::PopupTexts() const {
  std::vector<std::string> texts;
  for (const Popup& p : popups_)
    if (p.live && p.label) texts.push_back(p.label->text);
  return texts;
}
