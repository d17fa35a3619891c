#pragma once

#include <string>

#include "platform/core/Component.h"
#include "publisher/AppLovinFacade.h"
#include "publisher/AppsFlyerFacade.h"
#include "publisher/AppsMetricaFacade.h"
#include "publisher/FacebookFacade.h"
#include "publisher/FirebaseFacade.h"
#include "publisher/GameAnalyticsFacade.h"

namespace Publisher {

// The one place the publisher's services start from. The first hub created in the process
// makes this run's user id and one facade per service; later hubs change nothing. The
// facades live until the process ends. Before the first hub the accessors give null.
class PubSDK : public platform::Component {
 public:
  // Keys of this build, set on the component in the scene; handed to the facades only.
  std::string appsFlyerDevKey;
  std::string appsFlyerAppID;
  std::string appLovinSdkKey;

  void OnCreate() override;

  static bool Initialized();
  static FacebookFacade* Facebook();
  static FirebaseFacade* Firebase();
  static AppsFlyerFacade* AppsFlyer();
  static AppLovinFacade* AppLovin();
  static AppsMetricaFacade* AppsMetrica();
  static GameAnalyticsFacade* GameAnalytics();
  // Empty before the first hub.
  static const std::string& UserId();

  // Forgets the hub as at process start (tests only; the game never ends a run's hub).
  static void ResetForTests();
};

}  // namespace Publisher
