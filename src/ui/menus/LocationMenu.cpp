/*
 * Runs the location menu: browsing locations as sliding cards, buying one, opening the level list
 * and starting a run. LocationMenuProvider works out from the store what is open, buyable and
 * reachable, and hands it over as one LocationShopData. LocationMenu keeps that snapshot, passes
 * it to the window to draw and decides from it what a press means. Presses travel upwards as
 * events, from cell to window to menu. The window holds two slots that swap roles on each slide,
 * and presses that would disturb a running slide are turned away through Freeze().
 */
#include "ui/menus/LocationMenu.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "app/AudioManager.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "economy/LocationBuyTransaction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "store/GameStore.h"
#include "tutorial/TutorialRun.h"
#include "ui/common/LayoutUtil.h"
#include "ui/common/ScrollRegion.h"
#include "ui/menus/MenuTransfer.h"

#include <cmath>

namespace Pellix::UI::Menus {

namespace {

// "{0}" and "{1}" of a translated pattern replaced by the arguments.
std::string Format(std::string pattern, const std::string& a, const std::string& b = {}) {
    for (const auto& [key, value] : {std::pair<std::string, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
        // The search resumes after the inserted text, so an argument that itself contains the key
        // can't make the loop run forever. "{0}/{1}" with 150 and 200 becomes "150/200"; an
        // omitted second argument erases "{1}".
        for (size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value->size())) {
            pattern.replace(at, key.size(), *value);
        }
    }
    return pattern;
}

std::string Tr(const std::string& key) { return Localization::LocaleString(key).Text(); }

void SetTextOf(Engine::UI::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A short sideways shake of a widget: "not enough" without an alarm.
Engine::Routine Shake(Engine::Weak<Engine::GameObject> target) {
    const Engine::Vec3 home = target->GetTransform().LocalPosition();
    // Runs on unscaled time, so it also plays while game time is stopped. In 0.4 seconds the sine
    // covers 20 radians, a little over three swings of 14 units to each side.
    for (float t = 0; t < 0.4f; t += Engine::Time::UnscaledDeltaTime()) {
        // The widget can be destroyed between two frames, so it is checked again after each wait.
        if (!target) co_return;
        target->GetTransform().SetLocalPosition(home + Engine::Vec3{14.0f * std::sin(t * 50.0f), 0, 0});
        co_await Engine::NextFrame{};
    }
    // The last swing ends at an arbitrary offset, so the widget is put back exactly where it
    // started.
    if (target) target->GetTransform().SetLocalPosition(home);
}

} // namespace

// ---------------------------------------------------------------------------------------------
LocationMenuProvider::LocationMenuProvider(Global::GameStore& store)
    : LocationMenuProvider(store, Locations::LocationConfig::LoadConfig()) {}

// The table holds the score needed in the location before the named one, so the first entry asks
// for 0. Filtering the list by this table is what lets NeedHighscore use at() without a check.
LocationMenuProvider::LocationMenuProvider(Global::GameStore& store, Locations::LocationConfig config)
    : gameStore(store), locationHighscores{{"Forest", 0}, {"Stones", 200}, {"Castle", 3000}} {
    // Only locations with a required highscore can be shown; they lead the configuration.
    for (const Locations::Location& location : config.locations) {
        // Stops at the first unknown id instead of skipping it, so a known location further down
        // is left out too. The kept indices therefore match those of the configuration.
        if (locationHighscores.count(location.id) == 0) break;
        locations.push_back(location);
    }
    if (locations.empty()) Engine::Log::Error("LocationMenu", "no browsable location in " + std::string(config.FILE_NAME));
    // Browsing starts on the store's last location; from here on the two indices move separately.
    lastOpenLocationIndex = currentLocationIndex = IndexOfLastLocation();
}

int LocationMenuProvider::IndexOfLastLocation() const {
    const std::string& id = gameStore.LastLocation().Value();
    for (size_t i = 0; i < locations.size(); ++i) {
        if (locations[i].id == id) return static_cast<int>(i);
    }
    Engine::Log::Error("LocationMenu", "the last location '" + id + "' is not a browsable location; the first one is shown");
    return 0;
}

// Moves only the limit of what is open; the location being browsed stays, so the menu comes back
// to the same card.
void LocationMenuProvider::Update() { lastOpenLocationIndex = IndexOfLastLocation(); }

const Locations::Location& LocationMenuProvider::CurrentLocation() const {
    // Needs at least one browsable location: at() throws on an empty list.
    return locations.at(static_cast<size_t>(currentLocationIndex));
}

// The best score in the location before this one, which is what the unlock rule compares. It is 0
// for the first location and for one without a recorded score.
int LocationMenuProvider::PrevHighscore(int index) const {
    if (index < 1) return 0;
    return gameStore.LocationHighscores().Value().TryGetValue(locations[static_cast<size_t>(index - 1)].id).value_or(0);
}

int LocationMenuProvider::NeedHighscore(int index) const {
    return locationHighscores.at(locations[static_cast<size_t>(index)].id);
}

// A location is open when it is not beyond the store's last location, or when the score in the one
// before it is high enough. If Stones follows Forest, a Forest score of 200 opens it and 199 does
// not.
bool LocationMenuProvider::IsLocationOpen(int index) const {
    if (index <= 0 || index <= lastOpenLocationIndex) return true;
    return PrevHighscore(index) >= NeedHighscore(index);
}

// Finds the first location past the last open one that its score has not opened either, so at most
// one is for sale at a time. With the last open index 0 and index 1 opened by score, the answer is
// 2.
int LocationMenuProvider::BuyableLocationIndex() const {
    for (int i = lastOpenLocationIndex + 1; i < LocationsCount(); ++i) {
        if (!IsLocationOpen(i)) return i;
    }
    return -1;
}

LocationShopData LocationMenuProvider::CurrentShopData() const {
    const int i = currentLocationIndex;
    LocationShopData data;
    data.location = CurrentLocation();
    data.needHighscore = NeedHighscore(i);
    data.prevLocationHighscore = PrevHighscore(i);
    data.isLocationOpen = IsLocationOpen(i);
    if (i >= 1) data.prevLocationName = locations[static_cast<size_t>(i - 1)].name;
    data.starsCollected = gameStore.Levels().CalculateLocationStars(data.location.id);
    data.starsNeed = STARS_NEED;
    // The star condition only matters for the first location; the later ones have their endless
    // run open from the start.
    data.isEndlessOpen = data.starsCollected >= STARS_NEED || i > 0;
    data.isCampaignOpen = i == 0;
    data.leftArrowType = i == 0 ? ArrowShopType::Lock : ArrowShopType::Visible;
    // Has to agree with the limits in ChangeLocation, or an arrow would show where no step is
    // possible. With five locations and last open index 1, the arrow is visible on indices 0 to 2,
    // so browsing ends at 3.
    data.rightArrowType = i > lastOpenLocationIndex + 1 || i >= LocationsCount() - 1 ? ArrowShopType::Lock
                                                                                    : ArrowShopType::Visible;
    data.isBuyable = i == BuyableLocationIndex();
    return data;
}

// Steps by one and stays put at either end of the reachable range.
void LocationMenuProvider::ChangeLocation(bool isLeft) {
    if (isLeft) {
        if (currentLocationIndex > 0) --currentLocationIndex;
    } else if (currentLocationIndex <= lastOpenLocationIndex + 1 && currentLocationIndex < LocationsCount() - 1) {
        ++currentLocationIndex;
    }
}

// ---------------------------------------------------------------------------------------------
void LocationMenuCell::SetWidgets(Widgets value) {
    // The cell only passes its buttons' clicks on as its own events; what they start is decided in
    // LocationMenu.
    widgets = std::move(value);
    if (widgets.campainButton) campaign = widgets.campainButton->OnClick.Subscribe([this] { OnCampainClicked.Invoke(); });
    if (widgets.endlessButton) endless = widgets.endlessButton->OnClick.Subscribe([this] { OnEndlessClicked.Invoke(); });
}

void LocationMenuCell::SetData(const LocationShopData& data) {
    locationId = data.location.id;
    if (widgets.icon && pictureOf) widgets.icon->SetSprite(pictureOf(data.location));
    SetTextOf(widgets.description, widgets.maxComboString.Text() + " x" + std::to_string(data.location.maxCombo));
    SetActive(widgets.lockObject, !data.isLocationOpen);
    // The lock texts are written only while the lock shows; on an open location they keep their
    // old content, hidden.
    if (!data.isLocationOpen) {
        SetTextOf(widgets.lockText, Format("{0}/{1}", std::to_string(data.prevLocationHighscore), std::to_string(data.needHighscore)));
        SetTextOf(widgets.lockRuleText, Format(Tr("location_unlock_score"), std::to_string(data.needHighscore), Tr(data.prevLocationName)));
    }
    // The campaign has no locked state: its button is either shown or gone.
    SetActive(widgets.lockCampaignObject, false);
    // A closed location shows only its own lock, so the lock of the endless run is kept for open
    // locations that still lack stars.
    const bool endlessLocked = data.isLocationOpen && !data.isEndlessOpen;
    SetActive(widgets.lockEndlessObject, endlessLocked);
    if (endlessLocked) {
        SetTextOf(widgets.endlessLockText, Format("{0}/{1}", std::to_string(data.starsCollected), std::to_string(data.starsNeed)));
        SetTextOf(widgets.endlessRuleText, Format(Tr("location_unlock_stars"), std::to_string(data.starsNeed)));
    }
    if (widgets.campainButton) widgets.campainButton->GetGameObject().SetActive(data.isLocationOpen && data.isCampaignOpen);
    if (widgets.endlessButton) {
        widgets.endlessButton->GetGameObject().SetActive(data.isLocationOpen);
        // A locked endless run still takes the press: it answers with its rule.
        widgets.endlessButton->SetInteractable(data.isLocationOpen);
    }
    if (widgets.endlessLook) widgets.endlessLook->SetLocked(endlessLocked);
}

// Serves as the place where the menu shows the star rule; null when the cell has no such button.
Engine::GameObject* LocationMenuCell::EndlessButton() const {
    return widgets.endlessButton ? &widgets.endlessButton->GetGameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------------
void LocationShopWindow::SetWidgets(Widgets value) {
    widgets = std::move(value);
    // The slots are working copies that ScrollData swaps, while widgets keeps the original
    // assignment.
    mainSlot = widgets.first;
    secondSlot = widgets.second;
    mainLevels = widgets.firstLevels;
    secondLevels = widgets.secondLevels;
    connections.clear();
    if (widgets.leftArrow) connections.push_back(widgets.leftArrow->OnClick.Subscribe([this] { ScrollLeftButton(); }));
    if (widgets.rightArrow) connections.push_back(widgets.rightArrow->OnClick.Subscribe([this] { ScrollRightButton(); }));
    // Both cells are listened to from the start, so swapping the slots needs no new subscriptions.
    for (LocationMenuCell* cell : {widgets.first.cell, widgets.second.cell}) {
        if (!cell) continue;
        connections.push_back(cell->OnCampainClicked.Subscribe([this] { OnCampainPressed.Invoke(); }));
        connections.push_back(cell->OnEndlessClicked.Subscribe([this] { OnEndlessPressed.Invoke(); }));
    }
    NameSlots();
}

// Names follow the role and not the object: after each swap "Card" is again the one on screen and
// "CardNext" the spare. It must run whenever the slots change.
void LocationShopWindow::NameSlots() {
    auto name = [](Engine::GameObject* object, const char* text) {
        if (object) object->SetName(text);
    };
    name(mainSlot.title, "Title");
    name(secondSlot.title, "TitleNext");
    name(mainSlot.cell ? &mainSlot.cell->GetGameObject() : nullptr, "Card");
    name(secondSlot.cell ? &secondSlot.cell->GetGameObject() : nullptr, "CardNext");
    name(mainLevels.title, "LevelsTitle");
    name(secondLevels.title, "LevelsTitleNext");
    name(mainLevels.levels ? &mainLevels.levels->GetGameObject() : nullptr, "Levels");
    name(secondLevels.levels ? &secondLevels.levels->GetGameObject() : nullptr, "LevelsNext");
}

void LocationShopWindow::ScrollLeftButton() {
    // Listeners act first, then the sound plays; it does not depend on whether the menu accepted
    // the step.
    OnScrolling.Invoke(true);
    if (auto clip = widgets.swipeAudio.GetRandom()) Global::Main::Instance().Audio().PlaySound(clip, 1.0f);
}

void LocationShopWindow::ScrollRightButton() {
    OnScrolling.Invoke(false);
    if (auto clip = widgets.swipeAudio.GetRandom()) Global::Main::Instance().Audio().PlaySound(clip, 1.0f);
}

void LocationShopWindow::Swipe(bool isLeft) {
    ShopArrow* arrow = isLeft ? widgets.leftArrow : widgets.rightArrow;
    // A swipe may do only what a press on the arrow could do. Level data leaves both arrow types
    // at None, so swiping does nothing over the level list.
    if (!arrow || arrow->Type() != ArrowShopType::Visible || !arrow->GetGameObject().ActiveInHierarchy()) return;
    if (isLeft) {
        ScrollLeftButton();
    } else {
        ScrollRightButton();
    }
}

// True while either the title or the card is still sliding. LocationMenu asks this before it acts
// on presses that would change the page or leave it.
bool LocationShopWindow::Freeze() const {
    return (widgets.titleRegion && widgets.titleRegion->IsScrolling()) ||
           (widgets.cellRegion && widgets.cellRegion->IsScrolling());
}

void LocationShopWindow::Fill(const LocationsMenuShopElements& slot, const LocationShopData& data) {
    if (slot.title) {
        // A localized title gets the key, so it can resolve the text itself; a plain text gets the
        // finished translation.
        if (auto* locale = slot.title->GetComponent<Localization::LocaleText>()) {
            locale->SetTextLocale(Localization::LocaleString(data.location.name));
            locale->UpdateText();
        } else if (auto* text = slot.title->GetComponent<Engine::UI::Text>()) {
            text->SetText(Tr(data.location.name));
        }
    }
    if (slot.cell) slot.cell->SetData(data);
    // The arrows belong to the window and not to a slot, so they take on the new card's limits as
    // soon as the slide begins.
    if (widgets.leftArrow) widgets.leftArrow->SetType(data.leftArrowType);
    if (widgets.rightArrow) widgets.rightArrow->SetType(data.rightArrowType);
}

// Shows one card at once, without a slide, from whatever state the window is in: level list open,
// slide cut short, or slots swapped. Because it hides the spare slot and resets positions, calling
// it during a slide would break the slide off.
void LocationShopWindow::SetData(const LocationShopData& data) {
    SetActive(mainLevels.title, false);
    if (mainLevels.levels) mainLevels.levels->GetGameObject().SetActive(false);
    SetActive(mainSlot.title, true);
    if (mainSlot.cell) mainSlot.cell->GetGameObject().SetActive(true);
    SetActive(secondSlot.title, false);
    if (secondSlot.cell) secondSlot.cell->GetGameObject().SetActive(false);
    SetActive(secondLevels.title, false);
    if (secondLevels.levels) secondLevels.levels->GetGameObject().SetActive(false);
    // The slot on screen sits in place (a slide may have been cut short by a hidden menu).
    if (mainSlot.title) mainSlot.title->GetTransform().SetLocalPosition(Engine::Vec3::Zero());
    if (mainSlot.cell) mainSlot.cell->GetTransform().SetLocalPosition(Engine::Vec3::Zero());
    Fill(mainSlot, data);
}

void LocationShopWindow::ScrollData(const LocationShopData& newData, bool isLeft) {
    // The spare slot is filled before it starts to move, so the incoming card already shows its
    // own content.
    Fill(secondSlot, newData);
    if (widgets.titleRegion && mainSlot.title && secondSlot.title) {
        widgets.titleRegion->Scroll(*mainSlot.title, *secondSlot.title, isLeft);
    }
    if (widgets.cellRegion && mainSlot.cell && secondSlot.cell) {
        widgets.cellRegion->Scroll(mainSlot.cell->GetGameObject(), secondSlot.cell->GetGameObject(), isLeft);
    }
    // Swapped only after the regions have received the outgoing and incoming objects in that
    // order. From here on the incoming card counts as the main one, even while it is still moving.
    std::swap(mainSlot, secondSlot);
    std::swap(mainLevels, secondLevels);
    NameSlots();
}

void LocationShopWindow::SetLevelData(const LocationLevelsData& data) {
    SetActive(mainSlot.title, false);
    if (mainSlot.cell) mainSlot.cell->GetGameObject().SetActive(false);
    SetActive(mainLevels.title, true);
    // The list is already active when SetData below builds its cells and scrolls to the selected
    // one.
    if (mainLevels.levels) mainLevels.levels->GetGameObject().SetActive(true);
    if (mainLevels.title) {
        if (auto* text = mainLevels.title->GetComponent<Engine::UI::Text>()) {
            text->SetText(Format(Tr("location_levels_range"), std::to_string(data.startLevel), std::to_string(data.endLevel)));
        }
    }
    if (mainLevels.levels) mainLevels.levels->SetData(data);
    if (widgets.leftArrow) widgets.leftArrow->SetType(data.leftArrowType);
    if (widgets.rightArrow) widgets.rightArrow->SetType(data.rightArrowType);
}

// ---------------------------------------------------------------------------------------------
void CardSwipe::OnBeginDrag(const Engine::UI::PointerEventData&) {}

void CardSwipe::OnEndDrag(const Engine::UI::PointerEventData& data) {
    LocationShopWindow* w = window.Get();
    if (!w) return;
    Engine::UI::Canvas* canvas = Engine::UI::RootCanvasOf(GetGameObject());
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels are divided by the canvas scale, so minDistance means the same on each
    // resolution: 120 pixels at scale 2 count as 60 units.
    const Engine::Vec2 moved{(data.position.x - data.pressPosition.x) / scale, (data.position.y - data.pressPosition.y) / scale};
    // Short drags and mostly vertical ones are dropped; at exactly 45 degrees the drag still
    // counts as sideways.
    if (std::fabs(moved.x) < minDistance || std::fabs(moved.x) < std::fabs(moved.y)) return;
    // A finger moving right pulls in the card on the left.
    w->Swipe(moved.x > 0);
}

// ---------------------------------------------------------------------------------------------
void LocationMenuBuyButton::SetUp() {
    BaseButton::SetUp();
    ShowPlay();
}

bool LocationMenuBuyButton::Active() const { return GetGameObject().ActiveSelf(); }
void LocationMenuBuyButton::SetActive(bool value) { GetGameObject().SetActive(value); }

void LocationMenuBuyButton::FitWord(Engine::UI::Text& word, bool priced) {
    auto* own = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!own) return;
    // The font size is remembered at the first fit and handed to each later one, so a word shrunk
    // once does not become the starting size for the next.
    if (wordSize <= 0) wordSize = word.FontSize();
    Engine::GameObject* pill = priced ? priceObject.Get() : nullptr;
    LayoutUtil::FitWordBeside(word, *own, pill ? pill->GetComponent<Engine::UI::RectTransform>() : nullptr, wordSize);
}

// Sets word, price pill and colour together, so nothing of the buy look remains. Whether the
// button is visible at all is left to RefreshBuyButton.
void LocationMenuBuyButton::ShowPlay() {
    if (Engine::UI::Text* t = buttonText.Get()) {
        t->SetText(playString.Text());
        FitWord(*t, false);
    }
    if (Engine::GameObject* p = priceObject.Get()) p->SetActive(false);
    if (Engine::UI::Image* f = face.Get()) f->SetColor(playColor);
}

void LocationMenuBuyButton::ShowBuy(int price) {
    if (Engine::UI::Text* t = buttonText.Get()) {
        t->SetText(buyString.Text());
        FitWord(*t, true); // room for the price on the right
    }
    if (Engine::UI::Text* t = priceText.Get()) t->SetText(std::to_string(price));
    if (Engine::GameObject* p = priceObject.Get()) p->SetActive(true);
    if (Engine::UI::Image* f = face.Get()) f->SetColor(buyColor);
}

// ---------------------------------------------------------------------------------------------
void LocationMenu::SetWidgets(Widgets value) {
    widgets = std::move(value);
    connections.clear();
    // A missing reference is only logged; the handlers check their widgets again before using
    // them.
    if (!widgets.transfer) Engine::Log::MissingReference("LocationMenu", "the menu transfer");
    if (LocationShopWindow* w = widgets.locationShop) {
        connections.push_back(w->OnScrolling.Subscribe([this](bool isLeft) { LocationScrolling(isLeft); }));
        connections.push_back(w->OnCampainPressed.Subscribe([this] { CampainPressedHandle(); }));
        connections.push_back(w->OnEndlessPressed.Subscribe([this] { EndlessPressedHandle(); }));
    } else {
        Engine::Log::MissingReference("LocationMenu", "the location window");
    }
    if (widgets.buyButton) connections.push_back(widgets.buyButton->OnClick.Subscribe([this] { BuyButtonClick(); }));
    if (widgets.backButton) connections.push_back(widgets.backButton->OnClick.Subscribe([this] { BackButtonClick(); }));
}

Global::GameStore& LocationMenu::Store() const { return Global::Main::Instance().Store(); }

// Made on first use, since its constructor already reads the store. It is then kept, which
// preserves the browsed location while the menu is hidden.
LocationMenuProvider& LocationMenu::LocationProvider() {
    if (!locationProvider) locationProvider = std::make_unique<LocationMenuProvider>(Store());
    return *locationProvider;
}

LocationMenuLevelsProvider& LocationMenu::LevelsProvider() {
    if (!levelsProvider) levelsProvider = std::make_unique<LocationMenuLevelsProvider>(Store());
    return *levelsProvider;
}

// Reopens on the card view, even if the level list was open when the menu was hidden. The flag has
// to be cleared before the button is refreshed, because the button's look depends on it.
void LocationMenu::Show() {
    GetGameObject().SetActive(true);
    LocationProvider().Update();
    currentData = LocationProvider().CurrentShopData();
    if (widgets.locationShop) widgets.locationShop->SetData(currentData);
    isLevelsOpen = false;
    RefreshBuyButton();
}

void LocationMenu::Hide() {
    HideNotice();
    GetGameObject().SetActive(false);
}

// One button serves three cases, tested in this order: play the selected level, play the tutorial
// run, buy the location. With no case, or no open level in the list, it is hidden. BuyButtonClick
// has to tell the cases apart in the same way, or the label would promise something else than the
// press does.
void LocationMenu::RefreshBuyButton() {
    LocationMenuBuyButton* button = widgets.buyButton;
    if (!button) return;
    if (isLevelsOpen) {
        button->ShowPlay();
        button->SetActive(currentLevelData.selectedLevel >= 0);
    } else if (PlaysTutorialRun()) {
        button->ShowPlay();
        button->SetActive(true);
    } else if (currentData.isBuyable) {
        button->ShowBuy(currentData.location.coinValue);
        button->SetActive(true);
    } else {
        button->SetActive(false);
    }
}

void LocationMenu::Relabel() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (isLevelsOpen) {
        RefreshBuyButton();
        return;
    }
    // During a slide the card is left alone, as SetData would snap it into place and hide the
    // other one.
    if (widgets.locationShop && !widgets.locationShop->Freeze()) widgets.locationShop->SetData(currentData);
    RefreshBuyButton();
}

void LocationMenu::HideNotice() {
    if (UI::LockNotice* n = notice.Get(); n && n->Shown()) n->Hide();
}

void LocationMenu::LocationScrolling(bool isLeft) {
    LocationShopWindow* w = widgets.locationShop;
    // Without this a second press would swap the slots while both cards are still on their way.
    if (!w || w->Freeze()) return;
    HideNotice(); // its line was about the card leaving
    // The step comes first, since the data read next describes the provider's current location.
    LocationProvider().ChangeLocation(isLeft);
    currentData = LocationProvider().CurrentShopData();
    w->ScrollData(currentData, isLeft);
    RefreshBuyButton();
    // Raised last, so listeners find the new card and button already set.
    OnLocationScrolled.Invoke(isLeft);
}

void LocationMenu::EndlessPressedHandle() {
    if (widgets.locationShop && widgets.locationShop->Freeze()) return;
    // On a closed location the press gets no answer; the card's own lock already shows the rule.
    if (!currentData.isLocationOpen) return;
    if (!currentData.isEndlessOpen) {
        // Locked: the button shakes and its rule shows over it; nothing starts.
        Global::Main::Instance().Audio().PlaySound(widgets.lockButtonAudio, 1.0f);
        if (UI::LockNotice* n = notice.Get()) {
            LocationMenuCell* cell = widgets.locationShop ? widgets.locationShop->Main().cell : nullptr;
            n->Show(Format(Tr("location_unlock_stars"), std::to_string(currentData.starsNeed)), cell ? cell->EndlessButton() : nullptr);
        }
        return;
    }
    Global::Main::Instance().Audio().PlaySound(widgets.playButtonAudio, 1.0f);
    PlayGame();
}

// Starts the endless run: the false marks it as such, while the campaign start in BuyButtonClick
// passes true. The choice is stored before the scene change is requested.
void LocationMenu::PlayGame() {
    Global::Main& main = Global::Main::Instance();
    Global::GameStore& store = main.Store();
    store.ChooseRun(currentData.location.id, false);
    main.Analytic().LogEvent(Global::AnalyticEvents::StartPlayEndless(currentData.location.id));
    main.Scene().Transfer(Global::SceneName::Game);
}

void LocationMenu::CampainPressedHandle() {
    HideNotice();
    LevelsProvider().Update(currentData.location);
    currentLevelData = LevelsProvider().CurrentData();
    if (widgets.locationShop) widgets.locationShop->SetLevelData(currentLevelData);
    isLevelsOpen = true;
    // The preselected level is written to the store as if it had been tapped, so Play works at
    // once. Otherwise the button would act on whatever record was there before.
    if (currentLevelData.selectedLevel >= 0) {
        Store().SetLevelData(currentLevelData.levels[static_cast<size_t>(currentLevelData.selectedLevel)]);
    }
    RefreshBuyButton();
}

bool LocationMenu::PlaysTutorialRun() const {
    // Applies to the card view only; once the level list is open, the button plays the selected
    // level even in this phase.
    return !isLevelsOpen && Store().TutorPhase().Value() == Tutor::TutorialPhase::GameTutor;
}

void LocationMenu::PlayTutorialRun() {
    Global::Main& main = Global::Main::Instance();
    main.Audio().PlaySound(widgets.playButtonAudio, 1.0f);
    Tutor::SelectTutorialRun(main.Store());
    main.Scene().Transfer(Global::SceneName::Game);
}

void LocationMenu::BuyButtonClick() {
    if (PlaysTutorialRun()) {
        if (!(widgets.locationShop && widgets.locationShop->Freeze())) PlayTutorialRun();
        return;
    }
    if (!isLevelsOpen) {
        if (currentData.isBuyable && !(widgets.locationShop && widgets.locationShop->Freeze())) BuyLocation();
        return;
    }
    Global::Main& main = Global::Main::Instance();
    Global::GameStore& store = main.Store();
    // The level comes from the store and not from currentLevelData, because taps in the list
    // change only the store's record.
    const Global::CombineLevelData& level = store.LevelData();
    // Only an open level of this location can be started.
    if (!level.levelConfig || level.stars < 0 || level.coords.locationName != currentData.location.id) {
        Engine::Log::Warning("LocationMenu", "the chosen level " + level.coords.LevelName() + " is not open; nothing starts");
        return;
    }
    main.Audio().PlaySound(widgets.playButtonAudio, 1.0f);
    store.ChooseRun(currentData.location.id, true);
    main.Analytic().LogEvent(Global::AnalyticEvents::StartPlayLevel(level.coords.locationName, level.coords.LevelNormalize()));
    main.Scene().Transfer(Global::SceneName::Game);
}

void LocationMenu::BuyLocation() {
    Global::Main& main = Global::Main::Instance();
    Global::GameStore& store = main.Store();
    // A copy, because currentData is replaced below before OnLocationBuy reports which location
    // was bought.
    const Locations::Location location = currentData.location;
    // Having exactly the price is enough: 500 coins buy a location that costs 500.
    if (store.Coins().Value() < location.coinValue) {
        // Not enough coins: the price shakes, nothing is bought or saved.
        main.Audio().PlaySound(widgets.lockButtonAudio, 1.0f);
        if (widgets.buyButton) {
            if (Engine::GameObject* price = widgets.buyButton->priceObject.Get()) {
                StartRoutine(Shake(price));
            }
        }
        return;
    }
    Transactions::LocationBuyTransaction(store, main.Analytic(), location).Execute();
    main.Audio().PlaySound(widgets.buyButtonAudio, 1.0f);
    // The open limit is read again after the purchase, and only then is the card rebuilt, so lock,
    // arrows and button all follow the new state.
    LocationProvider().Update();
    currentData = LocationProvider().CurrentShopData();
    if (widgets.locationShop) widgets.locationShop->SetData(currentData);
    RefreshBuyButton();
    OnLocationBuy.Invoke(location);
}

// Goes back one level at a time: from the level list to the card, from the card to the previous
// menu. currentData is untouched while the list is open, so the card can be redrawn from it
// directly.
void LocationMenu::BackButtonClick() {
    if (widgets.locationShop && widgets.locationShop->Freeze()) return;
    if (!isLevelsOpen) {
        if (MenuTransfer* t = widgets.transfer) t->Back();
        return;
    }
    if (widgets.locationShop) widgets.locationShop->SetData(currentData);
    isLevelsOpen = false;
    RefreshBuyButton();
}

} // namespace Pellix::UI::Menus
