#pragma once

#include "platform/ui/RectTransform.h"

namespace Pellix::UI {

class LayoutUtil {
public:
    // Rebuilds the layout of every child's subtree (children in order, deepest first), then of
    // `root`, so a parent is sized from children that are already up to date. Children without a
    // rectangle are skipped.
    static void UpdateLayout(Engine::UI::RectTransform& root);
};

} // namespace Pellix::UI
