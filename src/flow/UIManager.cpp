/*
 * Shows a level index in the label, adding 1 in long long so INT_MAX cannot overflow.
 */
#include "flow/UIManager.h"

#include <string>

#include "flow/FlowLookup.h"
#include "platform/core/GameObject.h"

void UIManager::SetLevel(int i) {
  FlowLookup::Require(levelLabel.get(), "levelLabel on \"" + gameObject().name() + "\"").text =
      "#" + std::to_string(static_cast<long long>(i) + 1);
}
