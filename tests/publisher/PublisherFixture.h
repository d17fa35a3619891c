#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "messaging/Mediator.h"
#include "platform/analytics/EventClient.h"
#include "platform/analytics/SocialClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "publisher/PubSDK.h"
#include "publisher/PublisherRegistration.h"
#include "support/OutboxReader.h"
#include "support/TempDir.h"

namespace publishertest {

// A run of the app as the publisher code sees it: no hub yet, fresh shared clients whose
// outbox goes to a temporary data folder, a running engine with a scene bus, and the log
// captured from the start.
class PublisherFixture : public ::testing::Test {
 protected:
  PublisherFixture() {
    ResetProcess();
    RegisterPublisherComponents();
    platform::EventClient::Shared().SetDataFolder(data.path);
    bus = &engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  }
  ~PublisherFixture() override { ResetProcess(); }

 public:
  // As at process start: no hub, clients that know nothing.
  static void ResetProcess() {
    Publisher::PubSDK::ResetForTests();
    platform::EventClient::Shared().Reset();
    platform::SocialClient::Shared().Reset();
  }

 protected:
  // A hub on a new object of the scene; its creation step runs at once.
  Publisher::PubSDK& AddHub(const std::string& devKey = "dev-key", const std::string& appId = "id",
                            const std::string& sdkKey = "sdk-key") {
    auto go = platform::GameObject::CreateDetached("PubSDK");
    auto& hub = go->AddComponent<Publisher::PubSDK>();
    hub.appsFlyerDevKey = devKey;
    hub.appsFlyerAppID = appId;
    hub.appLovinSdkKey = sdkKey;
    engine.Adopt(std::move(go));
    return hub;
  }

  template <class T>
  T& AddComponentObject(const std::string& name) {
    return engine.CreateObject(name).AddComponent<T>();
  }

  std::vector<nlohmann::ordered_json> Outbox() const {
    return testsupport::ReadOutbox(data.path / "analytics" / "outbox.jsonl");
  }
  size_t Flushes() const { return platform::EventClient::Shared().sendRequests(); }
  std::vector<std::string> InfoLines() const { return log.Lines(platform::LogLevel::Info); }

  TempDir data;
  platform::LogCapture log;
  platform::Engine engine;
  Tolvane::Mediator* bus = nullptr;
};

}  // namespace publishertest
