#pragma once

#include <string>

namespace platform {

// The project's named layer table (32 slots, layer 0 is "Default"). Process-wide, like the
// project settings it stands for.
class Layers {
 public:
  static constexpr int kCount = 32;
  // Index of a named layer, -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // Name of a layer, "" for an unnamed or out-of-range index.
  static const std::string& LayerToName(int layer);
  static void Define(int layer, const std::string& name);
};

}  // namespace platform
