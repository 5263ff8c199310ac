/*
 * Gives each stacking result its enumerator's name as text; values outside the enum read "NONE".
 */
#include "bridge/StackState.h"

namespace Pellix::Game {

std::string_view ToString(STACK_STATE state) {
    switch (state) {
    case STACK_STATE::IDEAL: return "IDEAL";
    case STACK_STATE::NORMAL: return "NORMAL";
    case STACK_STATE::NONE: return "NONE";
    }
    return "NONE";
}

} // namespace Pellix::Game
