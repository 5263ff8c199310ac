#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace Pellix::Engine::UI {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides the sizes an object offers to its parent's layout group; a negative value keeps the
// computed one. ignoreLayout takes the object out of its parent's group.
class LayoutElement final : public Component {
public:
    float minWidth = -1, minHeight = -1;             // = -1
    float preferredWidth = -1, preferredHeight = -1; // = -1
    float flexibleWidth = -1, flexibleHeight = -1;   // = -1
    bool ignoreLayout = false;                       // = false
};

// Places the active children of its object in a row (horizontal) or a column (vertical), from
// the top-left, with padding and spacing (canvas units) and an alignment of the whole block. With
// childControl* it sets the children's sizes to their preferred sizes (growing flexible ones, or
// all with childForceExpand*, into the spare room). It offers the sum of its children as its own
// preferred size. Children it places get top-left anchors and pivots kept.
class LayoutGroup : public Component {
public:
    Padding padding;                               // = 0
    float spacing = 0;                             // = 0 canvas units
    TextAnchor childAlignment = TextAnchor::UpperLeft; // = UpperLeft
    bool childControlWidth = false;                // = false
    bool childControlHeight = false;               // = false
    bool childForceExpandWidth = false;            // = false
    bool childForceExpandHeight = false;           // = false

    bool Vertical() const { return vertical_; }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

// Sizes its own rectangle to its preferred size along the chosen axes (a box that fits its text
// or its layout group's children).
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained; // = Unconstrained
    FitMode verticalFit = FitMode::Unconstrained;   // = Unconstrained
};

// Forced layout rebuilds.
class LayoutRebuilder {
public:
    // Recomputes the sizes, layout groups and fitters of the rectangle's canvas now, so the
    // rectangle and everything below it are up to date when this returns; stamps the rectangle.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace Pellix::Engine::UI
