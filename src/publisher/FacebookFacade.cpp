#include "publisher/FacebookFacade.h"

#include <utility>

#include "platform/core/Log.h"

namespace Publisher {

FacebookFacade::FacebookFacade(std::string userId_, platform::SocialClient& client)
    : userId(std::move(userId_)) {
  platform::Log::Info("Facebook Facade Enabled");
  if (client.IsInitialized()) return;
  // The facade lives for the whole run, but the callback needs nothing of it: the client
  // it was made with is the one to tell.
  client.Init([&client] { client.ActivateApp(); });
}

}  // namespace Publisher
