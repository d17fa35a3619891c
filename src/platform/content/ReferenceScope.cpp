/*
 * Queues the references of a file while its objects are being read and looks their paths up once
 * the roots are known. AddRoot must have run for the roots before ResolveAll, or their paths count
 * as broken.
 */
#include "platform/content/ReferenceScope.h"

namespace platform {

void ReferenceScope::Defer(const ReadContext& ctx, std::string path, ReadContext::Resolve resolve) {
  pending_.push_back(Pending{ctx, std::move(path), std::move(resolve)});
}

GameObject* ReferenceScope::Find(const std::string& rawPath) const {
  std::string path = rawPath;
  if (path.rfind("./", 0) == 0) path = path.substr(2);
  if (kind_ == Kind::Prefab) {
    if (roots_.empty()) return nullptr;
    GameObject& root = *roots_.front();
    if (path.empty() || path == ".") return &root;
    Transform* found = root.transform().FindPath(path);
    return found ? &found->gameObject() : nullptr;
  }
  const size_t slash = path.find('/');
  const std::string top = path.substr(0, slash);
  for (GameObject* root : roots_) {
    // The first root with the name decides: if the rest of the path is missing below it, a later
    // namesake is not tried.
    if (root->name() != top) continue;
    if (slash == std::string::npos) return root;
    Transform* found = root->transform().FindPath(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
  }
  return nullptr;
}

void ReferenceScope::ResolveAll() {
  // Taken out first, so a resolve callback that defers again cannot disturb this loop.
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (const Pending& p : pending) {
    GameObject* target = Find(p.path);
    if (!target) p.ctx.Fail("broken reference \"" + p.path + "\": no object at that path");
    p.resolve(*target, p.ctx);
  }
}

}  // namespace platform
