/*
 * Makes the hub and both adapters available to content by name, with the hub's keys as loadable
 * fields. The lower order number runs first, so the hub's facades exist when the adapters start.
 */
#include "publisher/PublisherRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "publisher/PubSDK.h"
#include "publisher/QuorixAdapter.h"
#include "publisher/VantorAdapter.h"

void RegisterPublisherComponents() {
  using Publisher::PubSDK;
  platform::RegisterComponent<PubSDK>("PubSDK")
      .Field("appsFlyerDevKey", &PubSDK::appsFlyerDevKey)
      .Field("appsFlyerAppID", &PubSDK::appsFlyerAppID)
      .Field("appLovinSdkKey", &PubSDK::appLovinSdkKey)
      .Order(-800);
  platform::RegisterComponent<Publisher::Vantor::VantorAdapter>("VantorAdapter").Order(-700);
  platform::RegisterComponent<Publisher::Quorix::QuorixAdapter>("QuorixAdapter").Order(-700);
}
