#include "presentation/GateFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uidraw/WorldLabel.h"
#include "support/RaceFixture.h"

namespace {

// Two gates with their labels, a car, and the feedback listening (without an effects player:
// the flash's burst is logged once as missing and the rest goes on).
class GateFeedbackTest : public racetest::RaceFixture {
 protected:
  GateFeedbackTest() {
    for (const char* name : {"GateA", "GateB"}) {
      MultiplyTrigger& gate = Gate(name, {10, 1, 0});
      auto& label = gate.gameObject().AddComponent<platform::WorldLabel>();
      label.text = "x2";
      label.fontSize = 300;
      gates.push_back(&gate);
    }
    car = &SpawnCar("Car", {10, 0.5f, 0}, {0, 90, 0}, false);
    feedback = &engine.CreateObject("GateFeedback").AddComponent<GateFeedback>();
    feedback->flashEffect = "";
    engine.RunFrames(1);
  }

  // A car through `gate`, answered with `added` new cars, as the spawner answers.
  void Pass(int gate, int added) {
    GameMessages::MultiplyTriggerActivated activated;
    activated.trigger = gates[gate];
    activated.sourceCar = car;
    bus->Post(activated);
    GameMessages::CarsSpawned spawned;
    for (int i = 0; i < added; ++i) spawned.cars.emplace_back(car);
    spawned.sourceCar = car;
    bus->Post(spawned);
  }

  platform::WorldLabel& Label(int gate) {
    return *gates[gate]->gameObject().GetComponent<platform::WorldLabel>();
  }

  std::vector<MultiplyTrigger*> gates;
  Car* car = nullptr;
  GateFeedback* feedback = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(GateFeedbackTest, ThePlusNCountsTheCarsOfOnePassThenRisesAndFades) {
  Pass(0, 1);
  Pass(0, 1);
  Pass(0, 3);
  EXPECT_EQ(feedback->PopupTexts(), Texts{"+5"});
  Pass(1, 2);  // another gate: a "+N" of its own
  EXPECT_EQ(feedback->PopupTexts(), (Texts{"+5", "+2"}));
  Pass(0, 0);  // a car that added none shows nothing
  EXPECT_EQ(feedback->PopupTexts().size(), 2u);

  engine.RunFrames(45);  // 0.9 s: risen, fading
  EXPECT_EQ(feedback->PopupTexts().size(), 2u);
  Pass(0, 1);  // too late to join the first: a new one
  EXPECT_EQ(feedback->PopupTexts(), (Texts{"+5", "+2", "+1"}));
  engine.RunFrames(15);  // 1.2 s: the first two are gone; their labels wait for reuse
  EXPECT_EQ(feedback->PopupTexts(), Texts{"+1"});
  engine.RunFrames(60);
  EXPECT_TRUE(feedback->PopupTexts().empty());
  Pass(1, 4);
  EXPECT_EQ(feedback->PopupTexts(), Texts{"+4"});
}

TEST_F(GateFeedbackTest, TheGatesLabelFlashesAndComesBack) {
  const glm::vec4 white = Label(0).color;
  Pass(0, 1);
  engine.RunFrames(1);
  EXPECT_GT(Label(0).fontSize, 300);
  EXPECT_NE(Label(0).color, white);
  EXPECT_EQ(Label(1).fontSize, 300) << "only the gate passed";
  engine.RunFrames(30);
  EXPECT_EQ(Label(0).fontSize, 300);
  EXPECT_EQ(Label(0).color, white);
}

}  // namespace
