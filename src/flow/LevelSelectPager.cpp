/*
 * Shows one page by moving the whole book and switching the other pages off. Bind must run after
 * the pages are laid out, since every later Show computes the book's position from the places
 * recorded there.
 */
#include "flow/LevelSelectPager.h"

#include <algorithm>
#include <string>

#include "flow/LevelSelectController.h"
#include "platform/lumo/LumoButton.h"

namespace {

void Listen(platform::GameObject* go, std::function<void()> onClick) {
  if (!go) return;
  if (auto* button = go->GetComponent<platform::LumoButton>())
    button->AddClickListener(std::move(onClick));
}

}  // namespace

void LevelSelectPager::Bind(platform::GameObject& book, int page) {
  book_ = &book;
  bookOrigin_ = book.transform().localPosition();
  pages_.clear();
  places_.clear();
  for (platform::Transform* child : book.transform().children()) {
    pages_.emplace_back(&child->gameObject());
    places_.push_back(child->localPosition());
  }
  // Binding again replaces the pages but must not add listeners twice, or one tap would turn two
  // pages.
  if (!listening_) {
    listening_ = true;
    const platform::Ref<LevelSelectPager> self(this);
    Listen(previousButton.get(), [self] {
      if (LevelSelectPager* live = self.get()) live->Show(live->page_ - 1);
    });
    Listen(nextButton.get(), [self] {
      if (LevelSelectPager* live = self.get()) live->Show(live->page_ + 1);
    });
  }
  Show(page);
}

void LevelSelectPager::Show(int page) {
  const int count = PageCount();
  // Out-of-range requests stop at the nearest end; the inner max keeps the bounds valid when there
  // are no pages.
  page_ = std::clamp(page, 0, std::max(count - 1, 0));
  for (int i = 0; i < count; ++i)
    if (platform::GameObject* p = pages_[static_cast<size_t>(i)].get()) p->SetActive(i == page_);
  // The book moves so that the page shown stands where the first one was laid out.
  if (platform::GameObject* book = book_.get(); book && count > 0) {
    // With the book's origin at x = 0 and pages at 0, 800 and 1600, showing page 2 puts the book
    // at -1600.
    book->transform().SetLocalPosition(bookOrigin_ - places_[static_cast<size_t>(page_)] +
                                       places_[0]);
    if (platform::GameObject* shown = pages_[static_cast<size_t>(page_)].get())
      CentreAcross(shown->transform(), CentreOf(*book, transform()));
  }
  if (platform::GameObject* go = previousButton.get()) go->SetActive(count > 1 && page_ > 0);
  if (platform::GameObject* go = nextButton.get()) go->SetActive(count > 1 && page_ + 1 < count);
  if (platform::LumoLabel* label = pageLabel.get())
    label->text = count > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(count) : "";
}
