/*
 * Turns the choice of the tutorial into one ChooseRun call on the store.
 */
#include "tutorial/TutorialRun.h"

#include "store/GameStore.h"

namespace Pellix::Tutor {

void SelectTutorialRun(Global::GameStore& store) {
    store.ChooseRun(TUTORIAL_LOCATION, false);
}

} // namespace Pellix::Tutor
