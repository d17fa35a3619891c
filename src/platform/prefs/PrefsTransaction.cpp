#include "platform/prefs/PrefsTransaction.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

PrefsTransaction::PrefsTransaction(PrefsStore& store) : store_(store) {
  store_.BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
  if (done_) return;
  try {
    store_.RollbackTransaction();
  } catch (const std::exception& e) {
    // A destructor must not throw; the store rolls back on close in any case.
    Log::Error(e.what());
  }
}

void PrefsTransaction::Commit() {
  store_.CommitTransaction();
  done_ = true;
}

}  // namespace platform
