/*
 * Tests the scene helpers: searching by name, pattern, predicate or component, building paths,
 * measuring render bounds, setting layers and adding components. The fixture owns a fresh Engine
 * for each test, and its Make and Render helpers build small object trees with boxes of known
 * size. Many expectations depend on the order in which objects are created, since siblings are
 * visited in that order and the first match wins.
 */
#include "helpers/SceneTools.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "helpers/ComponentExtensions.h"
#include "helpers/SceneObjectTools.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

using platform::Bounds;
using platform::Engine;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Transform;

namespace {

class Marker : public platform::Component {};
class Other : public platform::Component {};

class SceneToolsTest : public ::testing::Test {
 protected:
  GameObject& Make(const char* name, GameObject* parent = nullptr) {
    GameObject& go = engine.CreateObject(name);
    // With false the local placement is kept rather than the world one, so a new child sits at its
    // parent's origin until it is moved.
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }
  MeshRenderer& Render(GameObject& go, glm::vec3 size = glm::vec3(1)) {
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    // The box is set by hand in local space, so bounds can be tested without a mesh.
    r.localBounds = Bounds::FromCenterSize(glm::vec3(0), size);
    return r;
  }
  // Rotated boxes pick up rounding errors, so vectors are compared per component within 1e-4.
  static bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
  }
  Engine engine;
};

TEST_F(SceneToolsTest, FindRecursiveIsBreadthFirstAndIncludesInactive) {
  // The search order is Root, then A, B and the shallow X, then the deep X, both Ys and Hidden,
  // and last Gate12. The deep X is created before the shallow one, so a depth-first search would
  // return the wrong object.
  GameObject& root = Make("Root");
  GameObject& a = Make("A", &root);
  GameObject& deepX = Make("X", &a);
  GameObject& b = Make("B", &root);
  GameObject& shallowX = Make("X", &root);
  GameObject& y1 = Make("Y", &a);
  Make("Y", &b);
  GameObject& hidden = Make("Hidden", &b);
  GameObject& under = Make("Gate12", &hidden);
  hidden.SetActive(false);

  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "Root"), &root.transform());
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "X"), &shallowX.transform());
  EXPECT_NE(SceneTools::FindRecursive(root.transform(), "X"), &deepX.transform());
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "Y"), &y1.transform());
  // The pattern needs to match only part of the name: "ate1" inside "Gate12" is enough.
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), std::regex("ate\\d")), &under.transform());
  // Names are compared with case.
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "x"), nullptr);
  // Counting calls proves the visiting order: the fourth object tested is the shallow X, after
  // Root, A and B.
  int visited = 0;
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(),
                                      [&visited](Transform&) { return ++visited == 4; }),
            &shallowX.transform());
}

TEST_F(SceneToolsTest, FindWithComponentNeedsAnActiveObjectWithThatComponent) {
  GameObject& on = Make("On");
  Marker& marker = on.AddComponent<Marker>();
  GameObject& off = Make("Off");
  off.AddComponent<Marker>();
  off.SetActive(false);
  EXPECT_EQ(SceneTools::FindWithComponent<Marker>("On"), &marker);
  EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Off"), nullptr);
  // The object exists and is active but lacks the component, which gives null rather than an
  // error.
  EXPECT_EQ(SceneTools::FindWithComponent<Other>("On"), nullptr);
  EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Nobody"), nullptr);
}

TEST_F(SceneToolsTest, ApplyToMaybeComponentSkipsNullAndDestroyed) {
  int calls = 0;
  auto count = [&calls](Marker&) { ++calls; };
  // A bare nullptr has no component type to deduce, so the type is spelled out here.
  EXPECT_EQ(SceneTools::ApplyToMaybeComponent<Marker>(nullptr, count), nullptr);
  EXPECT_EQ(calls, 0);
  Marker& marker = Make("M").AddComponent<Marker>();
  EXPECT_EQ(SceneTools::ApplyToMaybeComponent(&marker, count), &marker);
  EXPECT_EQ(calls, 1);
  // The Ref outlives the component and reads as null once that is destroyed, so the callback is
  // not run on a dead object.
  platform::Ref<Marker> ref = marker;
  engine.DestroyImmediate(marker);
  EXPECT_EQ(SceneTools::ApplyToMaybeComponent(ref, count), nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneToolsTest, PathInSceneJoinsNamesFromTheTop) {
  GameObject& a = Make("A");
  GameObject& b = Make("B", &a);
  GameObject& c = Make("C", &b);
  EXPECT_EQ(SceneTools::GetPathInScene(c.transform()), "A->B->C");
  EXPECT_EQ(SceneTools::GetPathInScene(a.transform()), "A");
}

TEST_F(SceneToolsTest, RenderBoundsAreWorldSpace) {
  GameObject& plain = Make("Plain");
  // Without a renderer the result is an empty box at the origin.
  const Bounds none = SceneTools::GetRenderBounds(plain);
  EXPECT_EQ(none.center, glm::vec3(0));
  EXPECT_EQ(none.size(), glm::vec3(0));

  GameObject& box = Make("Box");
  Render(box, {2, 1, 4}).localBounds.center = {0, 0, 1};
  box.transform().SetLocalPosition({10, 0, 0});
  box.transform().SetLocalEulerAngles({0, 90, 0});
  box.transform().SetLocalScale({2, 2, 2});
  // Scaling by 2 turns the size (2, 1, 4) into (4, 2, 8), and the quarter turn about y swaps x and
  // z to give (8, 2, 4). The centre offset of 1 along z becomes 2 along x, so the centre lands at
  // 10 + 2 = 12.
  const Bounds world = SceneTools::GetRenderBounds(box);
  EXPECT_TRUE(Near(world.size(), {8, 2, 4})) << world.size().x << " " << world.size().z;
  EXPECT_TRUE(Near(world.center, {12, 0, 0}));
}

TEST_F(SceneToolsTest, BoundsOfARendererlessParentSpanItsChildren) {
  GameObject& parent = Make("Parent");
  parent.transform().SetLocalPosition({5, 0, 0});
  GameObject& left = Make("Left", &parent);
  left.transform().SetPosition({0, 0, 0});
  Render(left);
  GameObject& right = Make("Right", &parent);
  right.transform().SetPosition({10, 0, 0});
  Render(right);
  // Unit boxes centred at x = 0 and x = 10 reach from -0.5 to 10.5. The parent's own position at x
  // = 5 adds nothing.
  const Bounds b = SceneTools::GetBounds(parent);
  EXPECT_TRUE(Near(b.min(), {-0.5f, -0.5f, -0.5f}));
  EXPECT_TRUE(Near(b.max(), {10.5f, 0.5f, 0.5f}));

  // A renderer flat along x counts as none; grandchildren are reached through GetBounds.
  Render(parent, {0, 3, 3});
  // Group has no renderer either, so its bounds come from Far, whose unit box at x = 20 stretches
  // the total to 20.5.
  GameObject& group = Make("Group", &parent);
  GameObject& far = Make("Far", &group);
  far.transform().SetPosition({20, 0, 0});
  Render(far);
  const Bounds grown = SceneTools::GetBounds(parent);
  EXPECT_FLOAT_EQ(grown.max().x, 20.5f);
  EXPECT_FLOAT_EQ(grown.min().x, -0.5f);
  EXPECT_FLOAT_EQ(grown.max().y, 0.5f);  // the flat renderer's own box is not included
}

TEST_F(SceneToolsTest, SetLayerRecursivelyCoversTheTreeAndLogsNames) {
  GameObject& a = Make("A");
  GameObject& b = Make("B", &a);
  GameObject& c = Make("C", &b);
  GameObject& d = Make("D", &a);
  platform::LogCapture log;
  SceneTools::SetLayerRecursively(a, 9);
  for (GameObject* go : {&a, &b, &c, &d}) EXPECT_EQ(go->layer(), 9) << go->name();
  // Each object below the top one is logged twice, once before and once after the objects under
  // it, while A is logged once. The list therefore fixes the walking order as well as the names.
  EXPECT_EQ(log.Lines(platform::LogLevel::Debug),
            (std::vector<std::string>{"A", "B", "C", "C", "B", "D", "D"}));
}

TEST_F(SceneToolsTest, ObjectAndComponentShortcuts) {
  GameObject& go = Make("Holder");
  EXPECT_FALSE(SceneObjectTools::HasComponent<Marker>(go));
  Marker& added = SceneObjectTools::GetOrAddComponent<Marker>(go);
  // The second call must return the component already there, which the count of one below
  // confirms.
  EXPECT_EQ(&SceneObjectTools::GetOrAddComponent<Marker>(go), &added);
  EXPECT_TRUE(SceneObjectTools::HasComponent<Marker>(go));
  EXPECT_EQ(go.GetComponents<Marker>().size(), 1u);

  // Called on a component, these helpers look at the object that holds it, so Other is found next
  // to the Marker.
  EXPECT_FALSE(ComponentExtensions::HasComponent<Other>(added));
  Other& other = ComponentExtensions::GetOrAddComponent<Other>(added);
  EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Other>(added), &other);
  EXPECT_TRUE(ComponentExtensions::HasComponent<Other>(added));
  ComponentExtensions::AddComponent<Other>(added);  // always a new one
  EXPECT_EQ(go.GetComponents<Other>().size(), 2u);
}

TEST_F(SceneToolsTest, FindByRegexTakesTheFirstActiveInEngineOrder) {
  // Gate1 matches the pattern and was made first, but is passed over because it is inactive. Gate2
  // wins over Gate3 even though it is nested under Track.
  GameObject& sleeping = Make("Gate1");
  sleeping.SetActive(false);
  GameObject& track = Make("Track");
  GameObject& gate2 = Make("Gate2", &track);
  Make("Gate3");
  EXPECT_EQ(SceneObjectTools::FindByRegex(std::regex("^Gate\\d$")), &gate2);
  EXPECT_EQ(SceneObjectTools::FindByRegex(std::regex("Finish")), nullptr);
}

}  // namespace
