/*
 * Constructors that set an active row's look; whatever they are not given, the inactive colours
 * and style included, keeps the defaults of the class.
 */
#include "debugtools/HierarchyHighlighter.h"

namespace Tolvane::Helpers {

HierarchyHighlighter::HierarchyHighlighter(const glm::vec4& inBackgroundColor)
    : Background_Color(inBackgroundColor) {}

HierarchyHighlighter::HierarchyHighlighter(const glm::vec4& inBackgroundColor,
                                           const glm::vec4& inTextColor, FontStyle inFontStyle)
    : Text_Color(inTextColor), TextStyle(inFontStyle), Background_Color(inBackgroundColor) {}

}  // namespace Tolvane::Helpers
