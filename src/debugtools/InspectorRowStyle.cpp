/*
 * Picks the colours and font style of an object's row from the highlighter, if any, that governs
 * it. The tree walk asks HighlighterFor about the row itself and HighlighterBelow about its
 * children, so one pointer carried down the recursion replaces a search up through the parents.
 */
#include "debugtools/InspectorRowStyle.h"

#include "platform/core/GameObject.h"

namespace Tolvane {

using Helpers::HierarchyHighlighter;

InspectorRowStyle RowStyleFor(bool active, const HierarchyHighlighter* highlighter) {
  if (highlighter && active)
    return {highlighter->Background_Color, highlighter->Text_Color, highlighter->TextStyle};
  // With a highlighter, only inactive objects get this far; without custom inactive colours they
  // drop through to the defaults.
  if (highlighter && highlighter->Custom_Inactive_Colors)
    return {highlighter->Background_Color_Inactive, highlighter->Text_Color_Inactive,
            highlighter->TextStyle_Inactive};
  return {active ? HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR
                 : HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE,
          HierarchyHighlighter::DEFAULT_TEXT_COLOR, Helpers::FontStyle::NORMAL};
}

const HierarchyHighlighter* HighlighterFor(const platform::GameObject& go,
                                           const HierarchyHighlighter* fromAbove) {
  if (const auto* own = go.GetComponent<HierarchyHighlighter>()) return own;
  return fromAbove;
}

const HierarchyHighlighter* HighlighterBelow(const platform::GameObject& go,
                                             const HierarchyHighlighter* fromAbove) {
  if (const auto* own = go.GetComponent<HierarchyHighlighter>())
    return own->HighlightChildren ? own : nullptr;
  return fromAbove;
}

}  // namespace Tolvane
