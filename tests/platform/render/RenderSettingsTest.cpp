#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"

using platform::LoadMode;
using platform::RenderSettings;

namespace {

const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kBlue(0, 0, 1, 1);

// Sets the fog in its creation step, as a scene's own set-up would.
class BlueFog : public platform::Component {
 public:
  void OnCreate() override {
    RenderSettings& settings = RenderSettings::Of(platform::Engine::Get());
    settings.fog = true;
    settings.fogColor = kBlue;
  }
};

// "Plain" holds one empty object; "Foggy" one whose creation step turns on a blue fog.
std::vector<std::unique_ptr<platform::GameObject>> ReadScenes(const std::string& name,
                                                              const std::string&,
                                                              std::string& file) {
  file = "code:" + name;
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  roots.push_back(platform::GameObject::CreateDetached(name));
  if (name == "Foggy") roots.back()->AddComponent<BlueFog>();
  return roots;
}

class RenderSettingsLoads : public ::testing::Test {
 protected:
  RenderSettingsLoads() { platform::SetSceneReader(ReadScenes); }
  ~RenderSettingsLoads() override { platform::UseContentScenes(); }

  RenderSettings& Settings() { return RenderSettings::Of(engine); }

  platform::Engine engine;
};

}  // namespace

// The fog belongs to the loaded level: a single load starts it afresh, an additive load
// keeps it.
TEST_F(RenderSettingsLoads, ASingleLoadResetsTheFogAndAnAdditiveLoadKeepsIt) {
  engine.scenes().LoadSceneNow("Plain");
  EXPECT_FALSE(Settings().fog);
  EXPECT_EQ(Settings().fogColor, RenderSettings::kDefaultFogColor);

  Settings().fog = true;
  Settings().fogColor = kRed;
  engine.scenes().LoadSceneNow("Plain", LoadMode::Additive);
  EXPECT_TRUE(Settings().fog);
  EXPECT_EQ(Settings().fogColor, kRed);

  engine.scenes().LoadScene("Plain");  // at the end of the frame, as the game reloads
  engine.RunFrames(1);
  EXPECT_FALSE(Settings().fog);
  EXPECT_EQ(Settings().fogColor, RenderSettings::kDefaultFogColor);
}

// The reset comes before the new scene is built, so what its creation steps set stays.
TEST_F(RenderSettingsLoads, TheNewScenesCreationStepsSeeTheResetAndKeepTheirFog) {
  Settings().fogColor = kRed;
  engine.scenes().LoadSceneNow("Foggy");
  EXPECT_TRUE(Settings().fog);
  EXPECT_EQ(Settings().fogColor, kBlue);
}
