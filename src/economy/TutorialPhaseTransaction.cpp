/*
 * Advances the tutorial phase held in the game store, saves it and reports selected phases. The
 * phase is not copied into the transaction, so Phase() reads what the store holds at that moment.
 */
#include "economy/TutorialPhaseTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

#include <algorithm>

namespace Pellix::Transactions {

using Tutor::TutorialPhase;

TutorialPhaseTransaction::TutorialPhaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics)
    : BaseTransaction(store, analytics),
      needPhases{TutorialPhase::GameTutor, TutorialPhase::Greeting, TutorialPhase::EndText} {}

TutorialPhase TutorialPhaseTransaction::Phase() const { return gameStore.TutorPhase().Value(); }

void TutorialPhaseTransaction::SetPhase(TutorialPhase phase) { gameStore.TutorPhase().SetValue(phase); }

void TutorialPhaseTransaction::Execute() {
    // Kept because the event names the phase just completed, while the store already holds the
    // next one by then.
    const TutorialPhase old = Phase();
    // End is the last phase: moving past it would store a phase that does not exist.
    if (old < TutorialPhase::End) SetPhase(static_cast<TutorialPhase>(static_cast<int>(old) + 1));
    SaveData();
    if (std::find(needPhases.begin(), needPhases.end(), old) != needPhases.end()) {
        LogEvent(Global::AnalyticEvents::TutorialPhaseDone(old));
    }
}

} // namespace Pellix::Transactions
