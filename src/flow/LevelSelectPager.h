#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoLabel.h"

// Turns the level select's pages: one page of the book shows at a time, in the place of the
// first; the previous and next buttons turn to the neighbouring page and show only where
// there is one, and the label reads "2 / 3". With a single page none of it shows.
class LevelSelectPager : public platform::Component {
 public:
  platform::Ref<platform::GameObject> previousButton;  // carries a LumoButton
  platform::Ref<platform::GameObject> nextButton;      // carries a LumoButton
  platform::Ref<platform::LumoLabel> pageLabel;

  // Takes the book's pages as laid out, and shows `page`. Called by the level select once
  // its buttons are built.
  void Bind(platform::GameObject& book, int page);
  void Show(int page);
  int Page() const { return page_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  platform::Ref<platform::GameObject> book_;
  std::vector<platform::Ref<platform::GameObject>> pages_;
  std::vector<glm::vec3> places_;  // each page's local place in the book, as laid out
  glm::vec3 bookOrigin_{0};
  int page_ = 0;
  bool listening_ = false;
};
