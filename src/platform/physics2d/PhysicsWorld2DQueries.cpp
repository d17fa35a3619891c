// Questions asked of the world between steps: which colliders hold a point, what Box2D holds.

#include <algorithm>

#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"

namespace platform {

namespace {

// Half the side of the box a point query looks in; the shapes' own tests decide.
constexpr float kQueryHalfSize = 1e-4f;

}  // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(glm::vec2 point, uint32_t layerMask) {
  impl_->Prepare();

  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask = 0;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      const auto* sim = reinterpret_cast<const Collider2DSim*>(f->GetUserData().pointer);
      if (sim && ((mask >> sim->owner->layer) & 1u) && f->TestPoint(point) &&
          std::find(found.begin(), found.end(), sim->collider) == found.end())
        found.push_back(sim->collider);
      return true;
    }
  } query;
  query.point = ToB2(point);
  query.mask = layerMask;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - kQueryHalfSize, point.y - kQueryHalfSize);
  box.upperBound = b2Vec2(point.x + kQueryHalfSize, point.y + kQueryHalfSize);
  impl_->world.QueryAABB(&query, box);
  std::sort(query.found.begin(), query.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->sequence() < b->sequence(); });
  return query.found;
}

PhysicsWorld2D::Counts PhysicsWorld2D::simulatedCounts() const {
  Counts counts;
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
    if (b == impl_->ground) continue;
    ++counts.bodies;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++counts.fixtures;
  }
  counts.joints = static_cast<size_t>(impl_->world.GetJointCount());
  return counts;
}

}  // namespace platform
