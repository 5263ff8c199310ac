/*
 * Copies three store values into text fields and keeps them current through change subscriptions.
 * SetStore does all the wiring: it writes the present values, then the handlers rewrite one text
 * per change.
 */
#include "ui/run/GameHeader.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "store/GameStore.h"
#include "ui/common/LayoutUtil.h"

#include <string>

namespace Pellix::UI {

namespace {
void Write(const Engine::Weak<Engine::UI::Text>& text, int value) {
    if (auto* t = text.Get()) t->SetText(std::to_string(value));
}
} // namespace

// A null store returns early and leaves the texts and earlier subscriptions as they were.
void GameHeader::SetStore(Global::GameStore* store) {
    if (!store) return;
    Write(highscoreText, store->Score().Value());
    Write(coinText, store->Coins().Value());
    Write(crystalText, store->Crystals().Value());
    score = store->Score().OnChanged.Subscribe([this](int v) { Write(highscoreText, v); });
    coins = store->Coins().OnChanged.Subscribe([this](int v) {
        Write(coinText, v);
        Relayout();
    });
    crystals = store->Crystals().OnChanged.Subscribe([this](int v) {
        Write(crystalText, v);
        Relayout();
    });
}

void GameHeader::Relayout() {
    if (auto* root = valueTransform.Get()) LayoutUtil::UpdateLayout(*root);
}

} // namespace Pellix::UI
