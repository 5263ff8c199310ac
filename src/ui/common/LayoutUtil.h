#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pellix::UI {

class LayoutUtil {
public:
    // Rebuilds the layout of every child's subtree (children in order, deepest first), then of
    // `root`, so a parent is sized from children that are already up to date. Children without a
    // rectangle are skipped.
    static void UpdateLayout(Engine::UI::RectTransform& root);

    // Lays out a button's word (a text filling the button) beside the price pill on its right:
    // the word's box runs from the button's left rim to the pill, `pad` clear of each, and its
    // font shrinks from fullSize (to no less than 80% of it) until the word fits on one line.
    // Without a pill (nullptr) the word takes the whole button at fullSize. The button and the
    // pill are fixed-size boxes centred on the button: their sizes and offsets are read.
    static void FitWordBeside(Engine::UI::Text& word, const Engine::UI::RectTransform& button,
                              const Engine::UI::RectTransform* pill, float fullSize, float pad = 26);
};

} // namespace Pellix::UI
