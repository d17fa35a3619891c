#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "messaging/Mediator.h"
#include "messaging/MediatorKinetra.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

struct BusUser : Tolvane::MediatorKinetra {
  bool hasBus = false;
  void OnCreate() override {
    MediatorKinetra::OnCreate();
    hasBus = static_cast<bool>(mediator);
  }
};

}  // namespace

// A scene may list the bus after its users: every object of a loading scene exists before
// the first creation step runs, so each user finds the bus in its own.
TEST(MediatorScene, UsersListedBeforeTheBusStillFindIt) {
  platform::RegisterComponent<Tolvane::Mediator>("Mediator");
  platform::RegisterComponent<BusUser>("BusUser");
  platform::UseContentScenes();
  TempDir content;
  const std::filesystem::path dir = content.path;
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Bus.json") << R"({"objects": [
    {"name": "User", "components": [{"type": "BusUser"}]},
    {"name": "Mediator", "components": [{"type": "Mediator"}]}]})";
  platform::EngineOptions options;
  options.contentDir = dir.string();
  {
    platform::Engine engine(options);
    platform::LogCapture capture;
    engine.scenes().LoadSceneNow("Bus");
    EXPECT_TRUE(engine.scenes().FindObject("User")->GetComponent<BusUser>()->hasBus);
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u);
  }
}
