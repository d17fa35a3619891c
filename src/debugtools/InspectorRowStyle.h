#pragma once

#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/InspectorRow.h"

namespace platform {
class GameObject;
}

namespace Tolvane {

// Scene headers stand apart from every object row: white bold text on near black.
inline const InspectorRowStyle kSceneHeaderStyle{
    {0.13f, 0.14f, 0.16f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, Helpers::FontStyle::BOLD};

// The look of an object's row. `highlighter` is the one that applies to it (its own, or the
// one above it that highlights its children), or null. An active object takes the
// highlighter's colours and style; an inactive one its inactive colours and style when it
// has custom ones. Every other row has the default colours, its background telling active
// from inactive, in the normal style.
InspectorRowStyle RowStyleFor(bool active, const Helpers::HierarchyHighlighter* highlighter);

// The highlighter that applies to `go`: its own, else the one that applies from above. The
// nearest highlighter decides: one that does not highlight its children keeps a highlighter
// further up from reaching below it.
const Helpers::HierarchyHighlighter* HighlighterFor(const platform::GameObject& go,
                                                    const Helpers::HierarchyHighlighter* fromAbove);
// What `go` passes on to its children, given what applies to it from above.
const Helpers::HierarchyHighlighter* HighlighterBelow(
    const platform::GameObject& go, const Helpers::HierarchyHighlighter* fromAbove);

}  // namespace Tolvane
