#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

// Placement of a game object: local position, rotation and scale relative to its parent,
// and the ordered list of its children. Every change bumps a version number, which the
// physics bridge compares to tell a teleport from its own write-back.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, otherwise keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  // The first direct child of that name, or null.
  Transform* Find(const std::string& name) const;
  // Follows a path of child names separated by '/' ("Wheels/FL"); null when a step fails.
  Transform* FindPath(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;

  // Changes whenever this transform or one of its ancestors is moved.
  uint64_t hierarchyVersion() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch() { ++version_; }
  void DetachFromParent();

  // What the physics passes and the cars' steps read fills the first 64 bytes: one cache
  // line, as the fields before it in GameObject take 64 bytes and its block starts a line.
  GameObject* owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  Transform* parent_ = nullptr;
  uint64_t version_ = 0;
  std::vector<Transform*> children_;
};

}  // namespace platform
