#pragma once

#include "platform/core/Component.h"

// Shows the money kept over all levels ("Total $145") on the label of its object, read from
// the store each time it is shown.
class MoneyTotalLabel : public platform::Component {
 public:
  void OnEnable() override;
};
