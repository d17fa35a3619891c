/*
 * Keeps the running money total as a stored count, refusing negative amounts before the store is
 * touched.
 */
#include "persistence/MoneyTotal.h"

#include <stdexcept>

#include "persistence/StoredInt.h"

namespace Tolvane::Persistence::MoneyTotal {

int Read() {
  return ReadStoredCount(kKey);
}

int Add(int amount) {
  if (amount < 0) throw std::invalid_argument("money to add must be 0 or more");
  return AddToStoredCount(kKey, amount);
}

}  // namespace Tolvane::Persistence::MoneyTotal
