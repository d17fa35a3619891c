/*
 * Creates the objects the drawing tests paint and hands back references, so that a test can set
 * further fields before it paints. Widgets and panels hang under a root made in the constructor,
 * while canvases stand beside it at the top level. The typed helpers go through Widget or Child,
 * and siblings of equal depth are painted in the order of the calls.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace uidrawtest {

// Builds UI objects for the drawing tests: a widget root 1920 units high, panels, sprites,
// labels and engine-UI images, placed in UI units from the screen's centre.
struct UiSceneBuilder {
  explicit UiSceneBuilder(platform::Engine& e) : engine(e) {
    root = &engine.CreateObject("UIRoot");
    // On a screen 960 high this makes a widget unit half a pixel, so a 400-unit sprite is 200
    // pixels wide.
    root->AddComponent<platform::LumoRoot>().virtualHeight = 1920;
  }

  platform::GameObject& Child(platform::GameObject& parent, const std::string& name) {
    platform::GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }

  platform::GameObject& Panel(const std::string& name, int depth, float alpha = 1,
                              platform::GameObject* parent = nullptr) {
    // Without a parent the panel goes directly under the root. With one it is nested, and the
    // alphas of both panels apply to its widgets.
    platform::GameObject& go = Child(parent ? *parent : *root, name);
    auto& panel = go.AddComponent<platform::LumoPanel>();
    panel.depth = depth;
    panel.alpha = alpha;
    return go;
  }

  // W can be any component with size, color and depth. The depth orders widgets within their
  // panel.
  template <class W>
  W& Widget(platform::GameObject& parent, const std::string& name, glm::vec2 position,
            glm::vec2 size, glm::vec4 color, int depth = 0) {
    platform::GameObject& go = Child(parent, name);
    go.transform().SetLocalPosition({position, 0});
    auto& w = go.AddComponent<W>();
    w.size = size;
    w.color = color;
    w.depth = depth;
    return w;
  }

  // The default texture is one the tests' texture source knows, so a sprite paints its plain
  // colour unless a test names another path.
  platform::LumoTextureSprite& Sprite(platform::GameObject& parent, const std::string& name,
                                      glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                      int depth = 0, const std::string& texture = "ui/white.png") {
    auto& s = Widget<platform::LumoTextureSprite>(parent, name, position, size, color, depth);
    s.texture = texture;
    return s;
  }

  platform::LumoLabel& Label(platform::GameObject& parent, const std::string& name,
                             const std::string& text, int fontSize, glm::vec2 position,
                             glm::vec2 size, glm::vec4 color, int depth = 0) {
    auto& l = Widget<platform::LumoLabel>(parent, name, position, size, color, depth);
    l.text = text;
    l.fontSize = fontSize;
    return l;
  }

  // A canvas whose units are pixels, and a fixed-size image in it (pixels from the centre).
  platform::GameObject& Canvas(const std::string& name, int sortOrder) {
    // Being outside the root, a canvas is not touched when the root is disabled.
    platform::GameObject& go = engine.CreateObject(name);
    go.AddComponent<platform::Canvas>().sortOrder = sortOrder;
    return go;
  }
  platform::UiImage& Image(platform::GameObject& parent, const std::string& name,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    platform::GameObject& go = Child(parent, name);
    auto& rect = go.AddComponent<platform::UiRect>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto& image = go.AddComponent<platform::UiImage>();
    image.color = color;
    return image;
  }

  // Held by reference, so the engine has to outlive the builder. The builder deletes nothing it
  // creates.
  platform::Engine& engine;
  platform::GameObject* root = nullptr;
};

}  // namespace uidrawtest
