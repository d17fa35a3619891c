#include "platform/prefs/Prefs.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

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
  // One hand-edited row must not cost the player the rest: the game would read its default
  // in the row's place and overwrite it, so it is kept apart and the rest goes on.
  const std::vector<PrefRow> odd = store->SetAsideOddRows();
  if (!odd.empty()) {
    std::string list;
    for (const PrefRow& row : odd)
      list += (list.empty() ? "" : ", ") + ("\"" + row.key + "\" (" + row.storedAs + ")");
    Log::Warning("preference store \"" + store->path().string() +
                 "\": " + std::to_string(odd.size()) + (odd.size() == 1 ? " row" : " rows") +
                 " the game cannot read set aside in its table " + PrefsStore::kSetAsideTable +
                 ": " + list + "; the other rows are kept and used");
  }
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
