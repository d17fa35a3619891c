#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Tolvane::Helpers {

enum class FontStyle { NORMAL, BOLD, ITALIC, BOLD_AND_ITALIC };

// How an object's row looks in the scene inspector: its colours and font style while it is
// active, and, with Custom_Inactive_Colors, while it is not; with HighlightChildren the rows
// of the objects below it look the same. It does nothing while the game runs, and nothing in
// the game reads it.
class HierarchyHighlighter : public platform::Component {
 public:
  // What a row without a highlighter of its own looks like: light grey when the object is
  // active, steel blue when not, black text either way (red, green, blue, alpha).
  static inline const glm::vec4 DEFAULT_BACKGROUND_COLOR{0.76f, 0.76f, 0.76f, 1.0f};
  static inline const glm::vec4 DEFAULT_BACKGROUND_COLOR_INACTIVE{0.306f, 0.396f, 0.612f, 1.0f};
  static inline const glm::vec4 DEFAULT_TEXT_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

  HierarchyHighlighter() = default;
  explicit HierarchyHighlighter(const glm::vec4& inBackgroundColor);
  HierarchyHighlighter(const glm::vec4& inBackgroundColor, const glm::vec4& inTextColor,
                       FontStyle inFontStyle = FontStyle::NORMAL);

  bool HighlightChildren = true;
  glm::vec4 Text_Color = DEFAULT_TEXT_COLOR;
  FontStyle TextStyle = FontStyle::NORMAL;
  glm::vec4 Background_Color = DEFAULT_BACKGROUND_COLOR;
  bool Custom_Inactive_Colors = false;
  glm::vec4 Text_Color_Inactive = DEFAULT_TEXT_COLOR;
  FontStyle TextStyle_Inactive = FontStyle::NORMAL;
  glm::vec4 Background_Color_Inactive = DEFAULT_BACKGROUND_COLOR_INACTIVE;
};

}  // namespace Tolvane::Helpers
