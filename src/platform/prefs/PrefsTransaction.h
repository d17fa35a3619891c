#pragma once

#include "platform/prefs/PrefsStore.h"

namespace platform {

// Groups writes to a store so that they land together or not at all: begun on
// construction, kept by Commit, rolled back when the scope ends without one (an exception
// on the way). Writes of other code in between belong to the same transaction.
class PrefsTransaction {
 public:
  explicit PrefsTransaction(PrefsStore& store);
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  void Commit();

 private:
  PrefsStore& store_;
  bool done_ = false;
};

}  // namespace platform
