#include "publisher/PubSDK.h"

#include <memory>

#include "platform/core/Guid.h"

namespace Publisher {
namespace {

// The process-wide state of the hub, in the order it is filled.
struct Hub {
  bool initialized = false;
  std::string userId;
  std::unique_ptr<FacebookFacade> facebook;
  std::unique_ptr<FirebaseFacade> firebase;
  std::unique_ptr<AppsFlyerFacade> appsFlyer;
  std::unique_ptr<AppLovinFacade> appLovin;
  std::unique_ptr<AppsMetricaFacade> appMetrica;
  std::unique_ptr<GameAnalyticsFacade> gameAnalytics;
};

Hub& TheHub() {
  static Hub hub;
  return hub;
}

}  // namespace

void PubSDK::OnCreate() {
  Hub& hub = TheHub();
  if (hub.initialized) return;
  // From the system's entropy, not the seeded game generator: every start of the app must
  // get a new id, even when the game's random sequence is the same.
  hub.userId = platform::NewUniqueGuid();
  hub.facebook = std::make_unique<FacebookFacade>(hub.userId);
  hub.firebase = std::make_unique<FirebaseFacade>(hub.userId);
  hub.appLovin = std::make_unique<AppLovinFacade>(hub.userId, appLovinSdkKey);
  hub.appsFlyer = std::make_unique<AppsFlyerFacade>(hub.userId, appsFlyerDevKey, appsFlyerAppID);
  hub.appMetrica = std::make_unique<AppsMetricaFacade>(hub.userId);
  hub.gameAnalytics = std::make_unique<GameAnalyticsFacade>(hub.userId);
  hub.initialized = true;
}

bool PubSDK::Initialized() {
  return TheHub().initialized;
}
FacebookFacade* PubSDK::Facebook() {
  return TheHub().facebook.get();
}
FirebaseFacade* PubSDK::Firebase() {
  return TheHub().firebase.get();
}
AppsFlyerFacade* PubSDK::AppsFlyer() {
  return TheHub().appsFlyer.get();
}
AppLovinFacade* PubSDK::AppLovin() {
  return TheHub().appLovin.get();
}
AppsMetricaFacade* PubSDK::AppsMetrica() {
  return TheHub().appMetrica.get();
}
GameAnalyticsFacade* PubSDK::GameAnalytics() {
  return TheHub().gameAnalytics.get();
}
const std::string& PubSDK::UserId() {
  return TheHub().userId;
}

void PubSDK::ResetForTests() {
  TheHub() = Hub{};
}

}  // namespace Publisher
