/*
 * Maps layer numbers to names through one table, created on first use and shared by all three
 * functions.
 */
#include "platform/core/Layers.h"

#include <array>
#include <stdexcept>

namespace platform {
namespace {

std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    return t;
  }();
  return table;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
  const auto& table = Table();
  // Unnamed slots hold empty strings, so an empty name must not match. With duplicate names the
  // lowest index wins.
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && table[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Table()[layer] : none;
}

void Layers::Define(int layer, const std::string& name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("layer index out of range");
  Table()[layer] = name;
}

}  // namespace platform
