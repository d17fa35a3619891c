#pragma once

#include <string>

#include "platform/analytics/SocialClient.h"

namespace Publisher {

// The social service. Creating it starts the client unless it already runs; once the client
// reports that its initialisation is complete, the app's activation is reported to it.
class FacebookFacade {
 public:
  explicit FacebookFacade(std::string userId,
                          platform::SocialClient& client = platform::SocialClient::Shared());

  std::string userId;
};

}  // namespace Publisher
