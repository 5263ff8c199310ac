#pragma once

#include "store/SaveValue.h"
#include "store/TutorialPhase.h"

namespace Pellix::Store {

// The tutorial phase, saved as one SaveInt named "TutorPhase" (default Greeting, 0; the game
// store makes it End over an existing profile).
class TutorialPhaseStore {
public:
    static constexpr const char* NAME = "TutorPhase";

    explicit TutorialPhaseStore(Engine::IPrefStore& store) : phase(store, NAME) {}

    Tutor::TutorialPhase Value() const { return static_cast<Tutor::TutorialPhase>(phase.Value()); }
    // Stores the phase and raises the value's change event.
    void SetValue(Tutor::TutorialPhase v) { phase.SetValue(static_cast<int>(v)); }

    // What a missing or damaged entry loads as (Greeting unless set).
    void SetDefault(Tutor::TutorialPhase v) { phase.SetDefault(static_cast<int>(v)); }

    void Load() { phase.Load(); }
    void Save() { phase.Save(); }

    // The underlying saved integer (its OnChanged reports every assignment).
    SaveInt& Saved() { return phase; }
    const SaveInt& Saved() const { return phase; }

private:
    SaveInt phase;
};

} // namespace Pellix::Store
