#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "helpers/PID.h"
#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/content/Asset.h"
#include "platform/core/GameObject.h"

class MultiplyTrigger;
class SceneObjectPool;

namespace platform {
class ParticleSystem;
class Rigidbody;
struct PhysicsMaterial;
}  // namespace platform

// One car of the peloton. Once per physics step (called by the steering, not the engine) it
// pushes toward the target speed along its forward axis, cancels sideways slip, and turns
// toward a heading taken from the peloton's shared history, delayed by its place in the
// peloton. It reports what it touches as messages, and goes back to its pool when asked.
class Car : public Tolvane::MediatorKinetra {
 public:
  // What every physics step reads and writes comes first, so that the steering's walk over
  // a thousand cars touches a few cache lines of each, not all of it.
  int trackContacts = 0;
  bool destroyed = false;
  bool running = false;
  // Kept by the steering: true while this car is in its list.
  bool listedInPeloton = false;
  float currentPelotonPosition = 0;
  float pelotonPosition = 0;
  float targetVelocity = 10;
  float antiSlipCoeff = 0.5f;
  float lastDirError = 0;
  // Seconds of physics steps in a row without a track contact; reset on touching the track
  // and on each activation.
  float secondsOffTrack = 0;
  glm::vec3 slip{0};
  Tolvane::Helpers::PID velocityPid{5.3f, 0.0f, 0.01f};
  Tolvane::Helpers::PID directionPid{4.3f, 0.0f, 0.6f};
  // The peloton's heading history, oldest first; one list shared by every car.
  std::shared_ptr<const std::vector<float>> directionHistory;
  // Index in the steering's front-to-rear order, and the steering's mark of the step that
  // made that order (set while sorting, after the cars' steps).
  int sortedIndex = 0;
  uint64_t sortedInStep = 0;

 private:
  platform::Ref<platform::Rigidbody> body_;
  // What the trails were last told; they are written only when it changes.
  bool trailsWritten_ = false;
  bool trailsOn_ = false;
  float trailsRate_ = 0;
  bool leftPhysicsWorld_ = false;

 public:
  float lastSpawnTime = 0;
  std::unordered_map<std::string, platform::Ref<platform::GameObject>> wheels;
  platform::Asset<platform::PhysicsMaterial> originalMaterial;
  std::vector<platform::Ref<platform::ParticleSystem>> dustTrails;
  platform::Ref<SceneObjectPool> sourcePool;
  platform::Ref<MultiplyTrigger> sourceTrigger;

  // A car that has not touched the track for this long is lost (reason FALL), wherever it
  // rests: on a wreck, on a ledge, or on anything that neither destroys it nor lets it drive.
  // Longer than any jump of the shipped levels, so a car in the air that lands is kept.
  static constexpr float kSecondsOffTrackToFall = 4;

  bool FacingUp() const;
  static bool FacingUp(const glm::quat& rotation);
  bool Grounded() const { return trackContacts > 0 && FacingUp(); }
  bool Destroyed() const { return destroyed; }

  // What the steering hands every car for one physics step: the step's length, where the
  // car is (the steering orders the peloton by it too), and the shared heading history as
  // unit vectors (sin, cos), one per entry of `directionHistory`.
  struct StepInput {
    float dt = 0;
    glm::vec3 position{0};
    const std::vector<glm::vec2>* headings = nullptr;
  };

  // One physics step of driving. Without an input it reads the clock, its transform and its
  // heading history itself.
  void UpdateCar();
  void UpdateCar(const StepInput& input);
  void SetTrailsStateFromSlip(const glm::vec3& slip, bool grounded);
  void UpdateWheels();
  void DestroyCar();
  // A wreck no live car can reach any more leaves the physics world (its body and colliders
  // are disabled) and stays where it lies, drawn, its wheels still. Back in its pool, the car
  // gets them again.
  void LeavePhysicsWorld();
  bool InPhysicsWorld() const { return !leftPhysicsWorld_; }
  void ReturnToPool();
  void AnimateAppearance();

  platform::Rigidbody& body() const;

  void OnCreate() override;
  void OnEnable() override;
  // The wheels only show: a headless run leaves them (a test turns them with UpdateWheels).
  void OnFrame() override;
  void OnContactBegin(const platform::Contact& contact) override;
  void OnContactEnd(const platform::Contact& contact) override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void AddForces(const StepInput& input, const glm::quat& rotation, bool upright);
  void RunLossChecks(const StepInput& input, bool upright);
  void FindWheels();
  void FindTrails();
  void PostDestroyed(CarDestructionReason reason, const platform::Contact* contact);
  void SetColliderMaterials(const platform::Asset<platform::PhysicsMaterial>& material,
                            bool saveOriginal);
  void SetPhysicsEnabled(bool enabled);

  // FL, FR, BL, BR, found once from `wheels`.
  std::array<platform::Ref<platform::GameObject>, 4> wheelObjects_;
};
