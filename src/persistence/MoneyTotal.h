#pragma once

#include <string>

namespace Tolvane::Persistence {

// The money the player has kept over all levels: each won level adds the money picked up on
// it (a lost level keeps none). It lives in the preference store under its own key, apart
// from the progress keys, so nothing that reads those changes.
namespace MoneyTotal {

inline const std::string kKey = "Peloton_MoneyTotal";

// The stored total, 0 while never written; a value below 0 throws StoredValueError naming
// the key (persistence/StoredInt.h).
int Read();
// Adds `amount` (0 or more) and returns the new total, held at the largest int instead of
// wrapping. Throws std::invalid_argument for a negative amount, before anything is written.
int Add(int amount);

}  // namespace MoneyTotal
}  // namespace Tolvane::Persistence
