/*
 * Holds the single store behind the static calls.
 */
#include "platform/prefs/Prefs.h"

#include <memory>
#include <stdexcept>

namespace platform {
namespace {

// Made on first use, so it doesn't depend on static initialisation order.
std::unique_ptr<PrefsStore>& OpenStore() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
  auto store = std::make_unique<PrefsStore>(dataDir);
  // Any old store closes here, after the new one has opened.
  OpenStore() = std::move(store);
}

void Prefs::Close() {
  OpenStore().reset();
}

bool Prefs::IsOpen() {
  return OpenStore() != nullptr;
}

PrefsStore& Prefs::Store() {
  if (!OpenStore()) throw std::logic_error("preference store is not open");
  return *OpenStore();
}

}  // namespace platform
