#pragma once

#include "economy/BaseTransaction.h"
#include "store/TutorialPhase.h"

#include <vector>

namespace Pellix::Transactions {

// Moves the tutorial one phase on, saves, and reports the completion of the phases in needPhases.
class TutorialPhaseTransaction final : public BaseTransaction {
public:
    TutorialPhaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics);

    // The store's tutorial phase, read and written directly.
    Tutor::TutorialPhase Phase() const;
    void SetPhase(Tutor::TutorialPhase phase);

    // old := Phase; Phase := old + 1 (End stays End); save; "tutorial_phase" with old's name when
    // old is one of needPhases.
    void Execute() override;

private:
    std::vector<Tutor::TutorialPhase> needPhases;
};

} // namespace Pellix::Transactions
