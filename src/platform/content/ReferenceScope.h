#pragma once

#include <string>
#include <vector>

#include "platform/content/FieldCodec.h"

namespace platform {

// The objects of one file that reference paths are resolved against, and the references
// waiting for the file to be complete.
//   A prefab (one root): "" or "." is the root itself, "Wheels/FL" a path below it.
//   A scene (many top objects): the first segment names a top-level object, "Track/Gate2".
// Names are matched exactly; with equal names the first in child order wins.
class ReferenceScope {
 public:
  enum class Kind { Prefab, Scene };
  explicit ReferenceScope(Kind kind) : kind_(kind) {}
  ReferenceScope(const ReferenceScope&) = delete;
  ReferenceScope& operator=(const ReferenceScope&) = delete;

  void AddRoot(GameObject& root) { roots_.push_back(&root); }
  void Defer(const ReadContext& ctx, std::string path, ReadContext::Resolve resolve);
  GameObject* Find(const std::string& path) const;
  // Resolves the waiting references in the order they were read; throws the ContentError of
  // the first broken one.
  void ResolveAll();

 private:
  struct Pending {
    ReadContext ctx;
    std::string path;
    ReadContext::Resolve resolve;
  };

  Kind kind_;
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
};

}  // namespace platform
