#pragma once

#include <string>

namespace Publisher {

// The attribution service: takes its keys and does nothing further with them (they are
// never stored or logged).
class AppsFlyerFacade {
 public:
  AppsFlyerFacade(const std::string& /*userId*/, const std::string& /*devkey*/,
                  const std::string& /*appId*/) {}
};

}  // namespace Publisher
