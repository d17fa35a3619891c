/*
 * Rewrites the label's text on each enable, so a total changed while the label was hidden appears
 * at its next showing.
 */
#include "flow/MoneyTotalLabel.h"

#include <string>

#include "helpers/Require.h"
#include "persistence/MoneyTotal.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoLabel.h"

void MoneyTotalLabel::OnEnable() {
  Lookup::Require(gameObject().GetComponent<platform::LumoLabel>(),
                  "LumoLabel on \"" + gameObject().name() + "\"")
      .text = "Total $" + std::to_string(Tolvane::Persistence::MoneyTotal::Read());
}
