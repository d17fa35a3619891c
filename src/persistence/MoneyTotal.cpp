#include "persistence/MoneyTotal.h"

#include <limits>
#include <stdexcept>

#include "persistence/StoredInt.h"
#include "platform/prefs/Prefs.h"

namespace Tolvane::Persistence::MoneyTotal {

int Read() {
  return ReadStoredInt(kKey, 0, 0, std::numeric_limits<int>::max());
}

int Add(int amount) {
  if (amount < 0) throw std::invalid_argument("money to add must be 0 or more");
  const int total = Read();
  const int room = std::numeric_limits<int>::max() - total;
  const int added = total + (amount > room ? room : amount);
  platform::Prefs::SetInt(kKey, added);
  return added;
}

}  // namespace Tolvane::Persistence::MoneyTotal
