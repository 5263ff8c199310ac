// The outcome of one level attempt, as the level result screen or the in-run menu reports it.
#pragma once

#include <cstdint>

namespace Pellix::Global {

struct ProgressionParams {
    bool playerExit = false; // left through the in-run menu (nothing spent or earned is sent)
    bool isComplete = false; // the level was won
    int32_t score = 0;
    int32_t gems = 0;
    int32_t stars = 0;
};

} // namespace Pellix::Global
