#include "tutorial/TutorialRun.h"

#include "store/GameStore.h"

#include <string>

namespace Pellix::Tutor {

void SelectTutorialRun(Global::GameStore& store) {
    store.SetPlayingLocation(std::string(TUTORIAL_LOCATION));
    store.SetIsPlayLevel(false);
    store.SetTutorialLocation(true);
}

} // namespace Pellix::Tutor
