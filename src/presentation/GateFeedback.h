#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class WorldLabel;
}  // namespace platform

// What a gate does when the peloton goes through it:
// - a flash: the gate's own label (its "x2") swells and glows `flashColor`, fading back over
//   `flashSeconds`, and the effect `flashEffect` bursts at the gate; every car that enters
//   it lights it again, so it shines while the group passes;
// - a "+N" that rises `riseMetres` and fades over `popupSeconds` from `startHeight` above
//   where the group passed, N the cars the gate added (from CarsSpawned). The cars of one pass are
//   counted on one "+N" as long as it is younger than `mergeSeconds`.
// The "+N" labels are pooled children of this object, made as they are first needed.
class GateFeedback : public Tolvane::MediatorKinetra {
 public:
  std::string effectsObject = "GameEasyEffects";
  std::string flashEffect = "gate-flash";
  glm::vec4 flashColor{1.0f, 0.9f, 0.3f, 1.0f};
  float flashSeconds = 0.4f;
  float flashGrowth = 0.35f;  // the label's size at the flash, over its own
  glm::vec4 popupColor{0.55f, 1.0f, 0.45f, 1.0f};
  float startHeight = 5;  // metres above the car that passed: over the gate's label
  int popupFontSize = 200;
  float popupReferenceDistance = 22;
  float popupSeconds = 1.1f;
  float riseMetres = 4;
  float mergeSeconds = 0.8f;

  void OnStart() override;
  void OnFrame() override;

  // The "+N" texts showing now (tests).
  std::vector<std::string> PopupTexts() const;

 private:
  struct Flash {
    platform::Ref<platform::WorldLabel> label;
    glm::vec4 color;
    int fontSize;
    float age;
  };
  struct Popup {
    platform::Ref<platform::GameObject> gate;
    platform::Ref<platform::WorldLabel> label;
    glm::vec3 from;
    int cars;
    float age;
    bool live;
  };

  void OnActivated(const GameMessages::MultiplyTriggerActivated& message);
  void OnSpawned(const GameMessages::CarsSpawned& message);
  Popup& FreePopup();

  std::vector<Flash> flashes_;
  std::vector<Popup> popups_;
  platform::Ref<platform::GameObject> lastGate_;  // the gate whose activation came last
  bool reported_ = false;
};
