/*
 * Widens the index before adding 1, so even the largest int cannot overflow.
 */
#include "flow/UIManager.h"

#include <string>

#include "helpers/Require.h"
#include "platform/core/GameObject.h"

void UIManager::SetLevel(int i) {
  Lookup::Require(levelLabel.get(), "levelLabel on \"" + gameObject().name() + "\"").text =
      "#" + std::to_string(static_cast<long long>(i) + 1);
}
