/*
 * Builds the advert card from interface objects and keeps it in step with the ad service. Create
 * builds the widgets, then registers a listener whose calls enter OnScreen, which pauses or
 * resumes the game, claims or releases the keys and switches the canvas. While the card is up,
 * LateUpdate handles Escape and calls Refresh, which copies the service's state into the widgets
 * when it has changed. Close asks the service to end the advert, and the listener then brings
 * OnScreen back with false. The service is held by plain pointer, so Unbind must come before the
 * service goes.
 */
#include "platform/services/AdOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Picture.h"
#include "platform/services/AdService.h"
#include "platform/ui/UI.h"

#include <cmath>
#include <map>

namespace Pellix::Engine {

namespace {

const Color kInk{0.13f, 0.14f, 0.18f, 1};
const Color kMuted{0.36f, 0.38f, 0.44f, 1};
const Color kAccent{0.16f, 0.50f, 0.86f, 1};

GameObject* Box(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
    GameObject* go = GameObject::Create(name, &parent.GetTransform());
    go->AddComponent<UI::RectTransform>()->Place(anchor, size, offset);
    return go;
}

// The text starts empty: OnScreen, Refresh or Build itself fills it in later.
UI::Text* Label(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset, float fontSize, Color color,
                UI::FontStyle style = UI::FontStyle::Normal) {
    GameObject* go = Box(name, parent, anchor, size, offset);
    auto* text = go->AddComponent<UI::Text>(std::string(), fontSize, UI::TextAnchor::MiddleCenter);
    text->color = color;
    text->SetStyle(style);
    return text;
}

// Every key is the advert's while it is up (the game's desktop keys must not act behind it);
// Escape is the one it reads.
template <typename Visit>
void ForEachKey(Visit visit) {
    // Walks the key codes by number, both ends included, so a code outside Escape to W is not
    // claimed. Claiming and releasing share this walk and therefore cover the same keys.
    for (int k = static_cast<int>(KeyCode::Escape); k <= static_cast<int>(KeyCode::W); ++k) visit(static_cast<KeyCode>(k));
}

// Replaces the first {0}: "You can close it in {0} s" with 4 gives "You can close it in 4 s". A
// text without the mark comes back unchanged.
std::string WithSeconds(std::string text, int seconds) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

} // namespace

std::string AdOverlay::DefaultText(const std::string& id) {
    static const std::map<std::string, std::string> english = {
        {"ad_card_title", "Advertisement"},
        {"ad_card_interstitial", "Interstitial"},
        {"ad_card_rewarded", "Rewarded"},
        {"ad_card_close", "Close"},
        {"ad_card_wait", "You can close it in {0} s"},
        {"ad_card_reward", "Watch to the end for your reward"},
        {"ad_card_earned", "Reward earned"},
        {"ad_card_creative", "Test advert"},
    };
    auto it = english.find(id);
    return it == english.end() ? std::string() : it->second;
}

AdOverlay* AdOverlay::Create(AdService& service, TextSource texts) {
    GameObject* root = GameObject::Create(OBJECT_NAME);
    SceneManager::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->texts = std::move(texts);
    overlay->Build();
    // Set before the listener and the catch-up call below: OnScreen(true) runs Refresh, which
    // takes a null service for no advert and would hide the card again.
    overlay->service = &service;
    service.SetScreenListener([overlay](bool onScreen) { overlay->OnScreen(onScreen); });
    // An advert that went up before the listener was registered is caught up with here.
    if (service.IsShowing()) overlay->OnScreen(true);
    return overlay;
}

void AdOverlay::Build() {
    GameObject& root = GetGameObject();
    auto* c = root.AddComponent<UI::Canvas>(SORTING_ORDER);
    c->SetEnabled(false); // until an advert is up
    canvas = c;

    GameObject* blocker = GameObject::Create("Blocker", &root.GetTransform());
    blocker->AddComponent<UI::RectTransform>()->Stretch();
    blocker->AddComponent<UI::Image>(Color{0.02f, 0.03f, 0.06f, 0.86f}); // takes every touch

    GameObject* card = Box("Card", root, {0.5f, 0.5f}, {860, 1000}, {0, 60});
    auto* face = card->AddComponent<UI::Image>(Color{0.97f, 0.97f, 0.98f, 1});
    face->cornerRadius = 44;
    GameObject* band = Box("Band", *card, {0.5f, 1}, {860, 150}, {0, 0});
    auto* bandFace = band->AddComponent<UI::Image>(kAccent);
    bandFace->cornerRadius = 44;
    // 90 down plus 60 high equals the band's 150, and 60 is more than the corner radius of 44.
    GameObject* foot = Box("BandFoot", *card, {0.5f, 1}, {860, 60}, {0, -90}); // squares the band's lower corners
    foot->AddComponent<UI::Image>(kAccent)->raycastTarget = false;
    title = Label("Title", *card, {0.5f, 1}, {780, 150}, {0, 0}, 68, Color::White(), UI::FontStyle::Bold);
    kind = Label("Kind", *card, {0.5f, 1}, {780, 90}, {0, -175}, 52, kMuted, UI::FontStyle::Bold);
    GameObject* creative = Box("Creative", *card, {0.5f, 0.5f}, {740, 480}, {0, 10});
    auto* creativeFace = creative->AddComponent<UI::Image>(Color{0.86f, 0.91f, 0.98f, 1});
    creativeFace->cornerRadius = 28;
    UI::Text* content = Label("Label", *creative, {0.5f, 1}, {700, 120}, {0, -20}, 64, kAccent, UI::FontStyle::Bold);
    content->SetText(DefaultText("ad_card_creative"));
    creativeLabel = content;
    countdown = Label("Countdown", *creative, {0.5f, 0.5f}, {500, 280}, {0, -40}, 220, kInk, UI::FontStyle::Bold);
    // Same anchor and offset as the countdown, whose text is empty by the time the tick shows.
    GameObject* tickObject = Box("Tick", *creative, {0.5f, 0.5f}, {220, 220}, {0, -40});
    Picture picture(128, 128);
    picture.StrokePolyline({{24, 68}, {54, 98}, {106, 34}}, 16, Color{0.20f, 0.66f, 0.36f, 1});
    tick = tickObject->AddComponent<UI::Image>(UI::Sprite::Create(picture.ToTexture(), {}, "AdvertTick"));
    tickObject->SetActive(false);
    hint = Label("Hint", *card, {0.5f, 0}, {780, 190}, {0, 30}, 44, kMuted);

    // A child of the root, not of the card. The card's lower edge is at 60 - 500 = -440 and the
    // button's upper edge at -580 + 70 = -510, which leaves a gap of 70.
    GameObject* close = Box("CloseButton", root, {0.5f, 0.5f}, {560, 140}, {0, -580});
    auto* closeFace = close->AddComponent<UI::Image>(Color::White());
    closeFace->cornerRadius = 36;
    auto* button = close->AddComponent<UI::Button>();
    button->normalColor = Color{0.95f, 0.45f, 0.25f, 1};
    button->pressedColor = Color{0.80f, 0.36f, 0.20f, 1};
    button->disabledColor = Color{0.55f, 0.56f, 0.60f, 0.9f};
    closeClicked = button->OnClick.Subscribe([this] { Close(); });
    closeButton = button;
    GameObject* label = GameObject::Create("Label", &close->GetTransform());
    label->AddComponent<UI::RectTransform>()->Stretch();
    auto* labelText = label->AddComponent<UI::Text>(DefaultText("ad_card_close"), 58, UI::TextAnchor::MiddleCenter);
    labelText->SetStyle(UI::FontStyle::Bold);
    closeLabel = labelText;
}

// A missing source and an empty answer both fall back to the English text, so a known id never
// shows blank.
std::string AdOverlay::TextOf(const std::string& id) const {
    std::string text = texts ? texts(id) : std::string();
    return text.empty() ? DefaultText(id) : text;
}

void AdOverlay::OnScreen(bool onScreen) {
    // A repeated true must stop here: it would save the advert's own time scale of 0 as the one to
    // restore.
    if (onScreen == shown) return;
    // Set before the work below because Refresh may call back with false, and that nested call
    // must find the card shown in order to undo everything.
    shown = onScreen;
    if (onScreen) {
        // The game stands still behind the advert; what the time scale was comes back after it.
        savedTimeScale = Time::TimeScale();
        Time::SetTimeScale(0);
        ForEachKey([this](KeyCode key) { Input::ClaimKey(key, this); });
        // No countdown value equals -1, so the Refresh below writes all its widgets even if the
        // last advert ended on the same values.
        shownSeconds = -1;
        if (UI::Text* t = title.Get()) t->SetText(TextOf("ad_card_title"));
        if (UI::Text* t = closeLabel.Get()) t->SetText(TextOf("ad_card_close"));
        if (UI::Text* t = creativeLabel.Get()) t->SetText(TextOf("ad_card_creative"));
        if (UI::Canvas* c = canvas.Get()) c->SetEnabled(true);
        Refresh();
        return;
    }
    // Still 0 means the pause set above stands. A game that was already at 0 goes back to 0, since
    // that is what was saved.
    if (Time::TimeScale() == 0) {
        Time::SetTimeScale(savedTimeScale);
    } else {
        // Somebody else set the time scale while the advert was up: theirs stands.
        Log::Info("AdOverlay", "the time scale changed behind the advert; left as it is");
    }
    ForEachKey([this](KeyCode key) { Input::ReleaseKey(key, this); });
    if (UI::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void AdOverlay::Refresh() {
    const std::optional<AdScreenState> state = service ? service->Showing() : std::nullopt;
    if (!state) {
        // Takes the card down when the service has no advert any more, even if the listener did
        // not say so.
        OnScreen(false);
        return;
    }
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears at the end. The small subtraction
    // absorbs float error: 4.00005 reads 4, not 5.
    const int seconds = static_cast<int>(std::ceil(state->secondsLeft - 1e-4f));
    // Skips frames in which nothing visible changed. The kind need not be compared, because
    // OnScreen resets shownSeconds for each new advert.
    if (seconds == shownSeconds && state->closable == shownClosable && state->rewardEarned == shownEarned) return;
    const bool rewarded = state->kind == AdKind::Rewarded;
    if (UI::Text* t = kind.Get()) t->SetText(TextOf(rewarded ? "ad_card_rewarded" : "ad_card_interstitial"));
    if (UI::Text* t = countdown.Get()) t->SetText(seconds > 0 ? std::to_string(seconds) : std::string());
    // A tick once a rewarded advert has paid.
    if (UI::Image* i = tick.Get()) i->GetGameObject().SetActive(state->rewardEarned);
    // Stays empty for an interstitial that can be closed, which clears the waiting line.
    std::string line;
    if (rewarded) {
        line = state->rewardEarned ? TextOf("ad_card_earned") : TextOf("ad_card_reward");
    } else if (!state->closable) {
        line = WithSeconds(TextOf("ad_card_wait"), seconds);
    }
    if (UI::Text* t = hint.Get()) t->SetText(line);
    if (UI::Button* b = closeButton.Get()) b->SetInteractable(state->closable);
    shownSeconds = seconds;
    shownClosable = state->closable;
    shownEarned = state->rewardEarned;
}

std::optional<AdScreenState> AdOverlay::State() const {
    return shown && service ? service->Showing() : std::nullopt;
}

void AdOverlay::Close() {
    // Not closable yet (an interstitial's first seconds): the press does nothing. The closed
    // report is in the main-thread queue before this returns, so it lands in this frame's end
    // whichever component pressed the button, and whenever in the frame.
    if (service && service->CloseShowing()) service->WaitIdle();
}

void AdOverlay::LateUpdate() {
    if (!shown) return;
    // Escape is the close button; taken even when the advert cannot close yet, so that it never
    // reaches the game behind.
    if (Input::ConsumeKeyDown(KeyCode::Escape, this)) Close();
    // Asked again because Close may just have taken the card down through the listener.
    if (shown) Refresh();
}

// Safe to repeat: the second time the card is already hidden and the service null. The listener is
// removed because it holds a plain pointer to this overlay.
void AdOverlay::Unbind() {
    OnScreen(false);
    if (service) service->SetScreenListener(nullptr);
    service = nullptr;
}

// Without this the service would go on calling a destroyed overlay, and the game would stay paused
// if an advert was up.
void AdOverlay::OnDestroy() { Unbind(); }

// Finds the overlay by object name, so callers need no pointer to it. No runtime, no such object
// or no overlay on it all count as no advert.
bool AdOverlay::AnyShowing() {
    if (!Runtime::Exists()) return false;
    GameObject* object = Runtime::Current().PersistentScene().Find(OBJECT_NAME);
    const AdOverlay* overlay = object ? object->GetComponent<AdOverlay>() : nullptr;
    return overlay && overlay->State().has_value();
}

} // namespace Pellix::Engine
