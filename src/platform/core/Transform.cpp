/*
 * Stores position, rotation and scale relative to the parent, and works out world values by
 * walking up the parents on each call, with no cache. World setters convert into the parent's
 * space and go through the local setters, which end in Touch. SetParent relinks the hierarchy
 * between two owner callbacks and can recompute the local values to hold the world pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"

namespace platform {

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Rotating vectors and building matrices from a quaternion assume unit length.
  localRotation_ = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Touch();
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns applies scale before rotation; the offset in the last column
  // comes last.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Applying each ancestor's scale, rotation and offset in turn is the same as multiplying
// by the composed matrix, without building any matrix (this runs for every car every step).
glm::vec3 Transform::position() const {
  // Starts at the parent, since a transform's own scale and rotation do not move its origin. With
  // an unrotated parent at x = 10 and scale 2, local x = 1 gives 10 + 2 * 1 = 12.
  glm::vec3 p = localPosition_;
  for (const Transform* t = parent_; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  return p;
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}

// Multiplies scales per axis and ignores rotation, so it is inexact when a rotated child sits
// under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  // Solves parent * local = q for local, hence the inverse on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  return p;
}

// Needs a nonzero scale on every axis from here to the root, or the matrix has no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

// Applies rotation only, so the vector keeps its length whatever the scales are.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return rotation() * local;
}

// Only cuts the links: the local values stay, and the owner is not told.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless.
  if (parent == this || (parent && parent->IsChildOf(*this)))
    throw std::invalid_argument("a transform cannot become a child of itself or its descendant");
  // Read while the old parent is still linked, because these values depend on it.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  owner_->BeforeReparent(parent ? &parent->gameObject() : nullptr);
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Otherwise the local values stay as they are, and the object may move in the world.
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // The sign is put back after dividing by the magnitude: world scale 6 under parent scale -2
    // gives 6 / 2 * -1 = -3. A zero parent scale gives 0 instead of a division by zero.
    localScale_ =
        worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
  }
  Touch();
  owner_->AfterReparent();
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

Transform* Transform::FindPath(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  // "A/B" looks up A here, then B under A; a missing step leaves null and ends the walk. An empty
  // step, as after a trailing slash, searches for a child with an empty name.
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string step =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->Find(step);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts a transform as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  // A root gets 0 whatever its place in the scene.
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Sums the versions up to the root, so a change in an ancestor's version shows in its descendants:
// 3, 1 and 4 give 8.
uint64_t Transform::hierarchyVersion() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace platform
