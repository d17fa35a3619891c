// Spring joints as Box2D distance joints: made once both ends are simulated, updated in
// place where Box2D allows it, remade where it does not.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"

namespace platform {

namespace {

// A spring may stretch this far before its hard limit holds (finite, so that the solver's
// limit terms stay finite too).
constexpr float kMaxSpringLength = 1e5f;

std::string ObjectName(const Component& c) {
  return "\"" + c.gameObject().name() + "\"";
}

// The rest length and the spring's stiffness and damping the joint's fields ask for now.
void SpringSettings(const SpringJoint2D& j, const b2Body* a, const b2Body* b, Joint2DSim& out) {
  out.length =
      std::clamp(std::isfinite(j.distance) ? j.distance : 0.0f, b2_linearSlop, kMaxSpringLength);
  out.rigid = !(j.frequency > 0);
  if (out.rigid) {
    out.stiffness = 0;
    out.damping = 0;
  } else {
    b2LinearStiffness(out.stiffness, out.damping, j.frequency, std::max(0.0f, j.dampingRatio), a,
                      b);
  }
}

}  // namespace

bool PhysicsWorld2D::Impl::TryMakeJoint(SpringJoint2D& j) {
  auto fail = [&j](const std::string& why) {
    Log::Error("SpringJoint2D on " + ObjectName(j) + " " + why);
    j.reportedUnmakeable_ = true;
    return false;
  };
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  if (!own) return fail("needs a Rigidbody2D on its object");
  if (!own->sim_) return false;
  Rigidbody2D* connected = j.connectedBody();
  if (connected == own) return fail("is connected to its own body");
  if (connected && !connected->sim_) return false;
  // The body it was given is gone: the joint went with it, and stays out.
  if (!connected && j.wantsConnectedBody_) return false;

  auto sim = std::make_unique<Joint2DSim>();
  sim->joint = &j;
  sim->bodyA = own;
  sim->bodyB = connected;
  sim->localAnchorA = j.anchor * glm::vec2(own->transform().lossyScale());
  sim->localAnchorB = connected ? j.connectedAnchor * glm::vec2(connected->transform().lossyScale())
                                : j.connectedAnchor;
  b2Body* bodyA = own->sim_->body;
  b2Body* bodyB = connected ? connected->sim_->body : ground;
  if (j.autoConfigureDistance && !j.distanceConfigured_) {
    const b2Vec2 a = bodyA->GetWorldPoint(ToB2(sim->localAnchorA));
    const b2Vec2 b = bodyB->GetWorldPoint(ToB2(sim->localAnchorB));
    j.distance = (a - b).Length();
    j.distanceConfigured_ = true;
  }

  b2DistanceJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(sim->localAnchorA);
  def.localAnchorB = ToB2(sim->localAnchorB);
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(sim.get());
  SpringSettings(j, bodyA, bodyB, *sim);
  def.length = sim->length;
  def.minLength = sim->rigid ? sim->length : 0.0f;
  def.maxLength = sim->rigid ? sim->length : kMaxSpringLength;
  def.stiffness = sim->stiffness;
  def.damping = sim->damping;
  sim->b2joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
  bodyA->SetAwake(true);
  bodyB->SetAwake(true);
  j.sim_ = sim.get();
  joints.push_back(std::move(sim));
  return true;
}

void PhysicsWorld2D::Impl::DestroyJoint(Joint2DSim& sim) {
  world.DestroyJoint(sim.b2joint);
  sim.joint->sim_ = nullptr;
  joints.erase(
      std::find_if(joints.begin(), joints.end(), [&](const auto& p) { return p.get() == &sim; }));
}

void PhysicsWorld2D::Impl::UpdateJoint(SpringJoint2D& j) {
  Joint2DSim& sim = *j.sim_;
  Rigidbody2D* connected = j.connectedBody();
  const glm::vec2 anchorA = j.anchor * glm::vec2(sim.bodyA->transform().lossyScale());
  const glm::vec2 anchorB = connected
                                ? j.connectedAnchor * glm::vec2(connected->transform().lossyScale())
                                : j.connectedAnchor;
  // Box2D's distance joint cannot move its anchors: a new end remakes it.
  if (connected != sim.bodyB || anchorA != sim.localAnchorA || anchorB != sim.localAnchorB) {
    DestroyJoint(sim);
    if (!TryMakeJoint(j) && !j.reportedUnmakeable_) waitingJoints.emplace_back(j);
    return;
  }
  b2DistanceJoint& joint = *sim.b2joint;
  Joint2DSim wanted;
  SpringSettings(j, joint.GetBodyA(), joint.GetBodyB(), wanted);
  bool changed = false;
  if (wanted.length != sim.length || wanted.rigid != sim.rigid) {
    // Limits first, widest first, so no setter clamps against a stale one.
    joint.SetMaxLength(kMaxSpringLength);
    joint.SetMinLength(0);
    joint.SetLength(wanted.length);
    if (wanted.rigid) {
      joint.SetMaxLength(wanted.length);
      joint.SetMinLength(wanted.length);
    }
    sim.length = wanted.length;
    sim.rigid = wanted.rigid;
    changed = true;
  }
  if (wanted.stiffness != sim.stiffness || wanted.damping != sim.damping) {
    joint.SetStiffness(sim.stiffness = wanted.stiffness);
    joint.SetDamping(sim.damping = wanted.damping);
    changed = true;
  }
  if (changed) {
    joint.GetBodyA()->SetAwake(true);
    joint.GetBodyB()->SetAwake(true);
  }
}

}  // namespace platform
