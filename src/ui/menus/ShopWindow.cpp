/*
 * Shows one shop item at a time on two card slots that swap roles, so a new card can slide in
 * while the old one slides out. Item data comes in through the window, which fills a slot's title
 * and card body and sets the two arrows. Input goes the other way: arrow clicks, swipes and taps
 * on level dots leave as events, and the card on show changes only when new data is passed in.
 * SetWidgets has to run first, because it hands over the slots and makes the subscriptions.
 */
#include "ui/menus/ShopWindow.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace Pellix::UI::Menus {

// ---- ShopMenuCell --------------------------------------------------------------------------

void ShopMenuCell::SetLevelButtons(const std::vector<BaseButton*>& buttons) {
    levelButtons.clear();
    levelClicks.clear();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A null button still takes its place, so an index here matches the same index in
        // levelDots; SetData relies on that pairing.
        levelButtons.emplace_back(buttons[i]);
        if (!buttons[i]) continue;
        const int level = static_cast<int>(i);
        levelClicks.push_back(buttons[i]->OnClick.Subscribe([this, level] { OnLevelPick.Invoke(level); }));
    }
}

void ShopMenuCell::SetData(const ShopData& data) {
    if (auto* i = icon.Get()) i->SetSprite(data.icon);
    if (auto* m = moneyIcon.Get()) m->SetSprite(data.isCoins ? coinIcon : crystalIcon);
    if (auto* l = lockObject.Get()) l->SetActive(!data.isOpen);
    if (auto* o = ownedObject.Get()) o->SetActive(data.isOpen);
    if (auto* v = coinValue.Get()) {
        v->SetText(std::to_string(data.cost));
        v->color = data.isEnoughCoins ? normalColor : failColor;
    }
    if (auto* d = description.Get()) {
        d->SetText(data.description);
        // A rune has no level row or value line: its description moves up into their place.
        Engine::UI::RectTransform& rect = d->GetRectTransform();
        // The rest position is read once, before the first lift. Reading it on every call would
        // add the lifts up: with a lift of 80, a second bare card would sit 160 above its place.
        if (!descriptionPlaced) descriptionRest = rect.AnchoredPosition();
        descriptionPlaced = true;
        const bool bare = data.levelCount == 0 && data.value.empty();
        rect.SetAnchoredPosition({descriptionRest.x, descriptionRest.y + (bare ? bareDescriptionLift : 0.0f)});
    }
    if (auto* v = valueText.Get()) {
        v->SetText(data.value);
        v->GetGameObject().SetActive(!data.value.empty());
    }
    for (size_t i = 0; i < levelDots.size(); ++i) {
        Engine::UI::Image* dot = levelDots[i].Get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        // Where a dot has a button, the button's object is switched, so a level the boost lacks
        // leaves no tap target behind. A dot without a button is switched itself.
        BaseButton* button = i < levelButtons.size() ? levelButtons[i].Get() : nullptr;
        (button ? button->GetGameObject() : dot->GetGameObject()).SetActive(index < data.levelCount);
        // With levelCount 4 and levelsOwned 2, dots 0 and 1 take the owned colour, 2 and 3 the
        // free one, and later dots are hidden.
        dot->color = index < data.levelsOwned ? dotOwnedColor : dotFreeColor;
        // The level the view shows stands out by size.
        const float side = index == data.levelShown ? 44.0f : 30.0f;
        dot->GetRectTransform().SetSizeDelta({side, side});
        // Half the side as radius keeps the dot round at either size: 22 for 44, 15 for 30.
        dot->cornerRadius = side * 0.5f;
    }
    if (!data.isOpen && !data.isEnoughCoins) Shake();
}

void ShopMenuCell::Shake() {
    if (!priceRow.Get()) return;
    // A card filled while its slot is hidden lands here; the request is kept and OnEnable plays it
    // once the card appears.
    if (!GetGameObject().ActiveInHierarchy()) {
        shakePending = true;
        return;
    }
    shakePending = false;
    // A second routine started now would take the shifted row for its rest position and leave it
    // off its place.
    if (shaking) return;
    shakeRoutine = StartRoutine(ShakeRoutine());
}

void ShopMenuCell::OnEnable() {
    if (shakePending) Shake();
}

void ShopMenuCell::OnDisable() {
    // The routine stops with the object; the row goes back to its place.
    if (shaking) {
        if (Engine::GameObject* row = priceRow.Get()) Engine::UI::RectOf(*row).SetAnchoredPosition(restPosition);
        shaking = false;
    }
}

Engine::Routine ShopMenuCell::ShakeRoutine() {
    Engine::GameObject* row = priceRow.Get();
    if (!row) co_return;
    Engine::UI::RectTransform& rect = Engine::UI::RectOf(*row);
    restPosition = rect.AnchoredPosition();
    shaking = true;
    constexpr float DURATION = 0.45f; // seconds of real time: a paused shop still shakes
    constexpr float AMPLITUDE = 14.0f; // canvas units
    for (float t = 0; t < DURATION; t += Engine::Time::UnscaledDeltaTime()) {
        // The swing fades linearly: halfway, at 0.225 s, k is 0.5 and the row moves at most 7
        // units. The sine turns about three times within the duration.
        const float k = 1.0f - t / DURATION;
        const float dx = AMPLITUDE * k * std::sin(t * 42.0f);
        // The row is looked up again on each pass, since it may have been destroyed while the
        // routine waited for the next frame.
        if (Engine::GameObject* r = priceRow.Get()) Engine::UI::RectOf(*r).SetAnchoredPosition({restPosition.x + dx, restPosition.y});
        co_await Engine::NextFrame{};
    }
    // The last pass leaves a small offset, so the exact rest position is written back.
    if (Engine::GameObject* r = priceRow.Get()) Engine::UI::RectOf(*r).SetAnchoredPosition(restPosition);
    shaking = false;
}

// ---- ShopSwipeArea -------------------------------------------------------------------------

void ShopSwipeArea::OnBeginDrag(const Engine::UI::PointerEventData& data) { start = data.pressPosition; }

void ShopSwipeArea::OnEndDrag(const Engine::UI::PointerEventData& data) {
    const Engine::UI::Canvas* canvas = Engine::UI::RootCanvasOf(GetGameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Dividing by the canvas scale makes the threshold independent of resolution: at scale 2, a
    // drag of 300 pixels counts as 150 units and passes 120, while 200 pixels counts as 100 and
    // does not.
    const float dx = (data.position.x - start.x) / (scale > 0 ? scale : 1.0f);
    const float dy = (data.position.y - start.y) / (scale > 0 ? scale : 1.0f);
    // A drag that is more vertical than sideways is dropped as well, for example 150 across and
    // 160 down.
    if (std::fabs(dx) < threshold || std::fabs(dx) < std::fabs(dy)) return;
    // A finger moving right pulls the previous card in, as the left arrow does.
    OnSwipe.Invoke(dx > 0);
}

// ---- ShopWindow ----------------------------------------------------------------------------

void ShopWindow::SetWidgets(Widgets w, Utils::RandomSounds sounds) {
    leftArrow = w.leftArrow;
    rightArrow = w.rightArrow;
    titleRegion = w.titleRegion;
    cellRegion = w.cellRegion;
    swipeArea = w.swipeArea;
    firstCell = w.firstCell;
    secondCell = w.secondCell;
    swipeAudio = std::move(sounds);
    mainIsFirst = true;
    if (!w.leftArrow || !w.rightArrow) Engine::Log::MissingReference("ShopWindow", "an arrow");
    if (!w.titleRegion || !w.cellRegion) Engine::Log::MissingReference("ShopWindow", "a scroll region");
    // Only the shown card takes taps; the other slot is hidden or sliding out.
    if (ShopMenuCell* cell = firstCell.cell.Get()) firstLevel = cell->OnLevelPick.Subscribe([this](int level) { OnLevelPick.Invoke(level); });
    if (ShopMenuCell* cell = secondCell.cell.Get()) secondLevel = cell->OnLevelPick.Subscribe([this](int level) { OnLevelPick.Invoke(level); });
    if (w.leftArrow) leftClick = w.leftArrow->OnClick.Subscribe([this] { ScrollLeftButton(); });
    if (w.rightArrow) rightClick = w.rightArrow->OnClick.Subscribe([this] { ScrollRightButton(); });
    if (w.swipeArea) {
        swipe = w.swipeArea->OnSwipe.Subscribe([this](bool isLeft) {
            // A swipe goes only where the matching arrow could.
            ShopArrow* arrow = isLeft ? leftArrow.Get() : rightArrow.Get();
            if (!arrow || arrow->Type() != ArrowShopType::Visible) return;
            if (isLeft) ScrollLeftButton();
            else ScrollRightButton();
        });
    }
}

void ShopWindow::ScrollLeftButton() {
    // This only announces the step; the slide itself starts in ScrollData.
    OnScrolling.Invoke(true);
    if (Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(swipeAudio.GetRandom(), 1.0f);
}

void ShopWindow::ScrollRightButton() {
    OnScrolling.Invoke(false);
    if (Global::Main::Exists()) Global::Main::Instance().Audio().PlaySound(swipeAudio.GetRandom(), 1.0f);
}

bool ShopWindow::Freeze() const {
    const ScrollRegion* t = titleRegion.Get();
    const ScrollRegion* c = cellRegion.Get();
    // A missing region counts as standing still.
    return (t && t->IsScrolling()) || (c && c->IsScrolling());
}

void ShopWindow::Fill(const MenuShopElements& slot, const ShopData& data) {
    if (auto* t = slot.title.Get()) t->SetText(data.title);
    if (auto* c = slot.cell.Get()) c->SetData(data);
    // Both slots share the arrows, so these follow the card filled last, even while it is still
    // sliding in.
    if (auto* r = rightArrow.Get()) r->SetType(data.rightArrow);
    if (auto* l = leftArrow.Get()) l->SetType(data.leftArrow);
}

void ShopWindow::SetData(const ShopData& data) {
    const MenuShopElements& main = MainCell();
    const MenuShopElements& second = SecondCell();
    for (const MenuShopElements* slot : {&main, &second}) {
        const bool show = slot == &main;
        if (auto* t = slot->title.Get()) {
            t->GetGameObject().SetActive(show);
            if (show) t->GetTransform().SetLocalPosition(Engine::Vec3::Zero());
        }
        if (auto* c = slot->cell.Get()) {
            c->GetGameObject().SetActive(show);
            if (show) c->GetTransform().SetLocalPosition(Engine::Vec3::Zero());
        }
    }
    Fill(main, data);
}

void ShopWindow::ScrollData(const ShopData& newData, bool isLeft) {
    const MenuShopElements& main = MainCell();
    const MenuShopElements& second = SecondCell();
    // The incoming card is filled before the slide starts, so it never shows the item it held
    // before.
    Fill(second, newData);
    if (auto* region = titleRegion.Get(); region && main.title.Get() && second.title.Get()) {
        region->Scroll(main.title->GetGameObject(), second.title->GetGameObject(), isLeft);
    }
    if (auto* region = cellRegion.Get(); region && main.cell.Get() && second.cell.Get()) {
        region->Scroll(main.cell->GetGameObject(), second.cell->GetGameObject(), isLeft);
    }
    // The roles swap at once, not when the slide ends: MainCell already names the incoming card
    // while Freeze is still true. The swap also happens when a region is missing and nothing
    // slides.
    mainIsFirst = !mainIsFirst;
}

} // namespace Pellix::UI::Menus
