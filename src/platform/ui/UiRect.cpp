/*
 * Rewrites the stored size and position when an element is placed by its corners or stretched.
 */
#include "platform/ui/UiRect.h"

namespace platform {

void UiRect::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 delta = value - offsetMin();
  sizeDelta -= delta;
  // With pivot 0.5, a delta of 10 shrinks the size by 10 and moves the position by 5, so offsetMax
  // is unchanged.
  anchoredPosition += delta * (1.0f - pivot);
}

void UiRect::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 delta = value - offsetMax();
  sizeDelta += delta;
  anchoredPosition += delta * pivot;
}

void UiRect::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

}  // namespace platform
