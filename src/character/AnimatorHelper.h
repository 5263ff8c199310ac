#pragma once

#include "platform/anim/Animator.h"

namespace Pellix::Utils {

class AnimatorHelper {
public:
    // Every parameter to neutral: floats and ints 0, bools false, triggers cleared.
    static void ResetAllParameters(Engine::Animator& animator) { animator.ResetAllParameters(); }
};

} // namespace Pellix::Utils
