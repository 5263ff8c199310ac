/*
 * Places the dimming panels, hand, ring and caption of the tutorial overlay around a zone and
 * animates them. Show stores the zone, lays everything out once and starts the fade and the hand's
 * bob; LateUpdate then repeats the layout. Layout turns the zone into anchor fractions in rect,
 * collects the rectangles to keep visible, and places the pointer before the caption, which has to
 * avoid it. Layout and MoveHand share the hand: one sets its anchors and mirroring, the other its
 * offset, using the handSign that Layout leaves behind.
 */
#include "ui/tutorial/TutorialHighlight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/tutorial/TutorHand.h"
#include "ui/tutorial/TutorPlacement.h"

#include <algorithm>

#include <cmath>

namespace Pellix::Tutor {

namespace {

// With no size or offset of its own the panel fills exactly the area between its anchors, so
// fractions of the overlay are enough to place it.
void Span(Engine::UI::RectTransform* panel, Engine::Vec2 min, Engine::Vec2 max) {
    if (!panel) return;
    panel->SetAnchors(min, max);
    panel->SetSizeDelta({0, 0});
    panel->SetAnchoredPosition({0, 0});
}

// Runs from 0 up to length and back: with length 1, a t of 1.3 gives 0.7.
float PingPong(float t, float length) {
    const float cycle = std::fmod(t, 2 * length);
    return cycle <= length ? cycle : 2 * length - cycle;
}

} // namespace

void TutorialHighlight::SetWidgets(Widgets value) { widgets = value; }

bool TutorialHighlight::Shown() const { return GetGameObject().ActiveSelf(); }

void TutorialHighlight::Show(const std::optional<Localization::LocaleString>& caption, const TutorZone& shown) {
    zone = shown;
    GetGameObject().SetActive(true);
    // The caption's state and text must be set before the layout below, which skips a hidden card
    // and sizes a shown one by its text.
    if (widgets.caption) widgets.caption->SetActive(caption.has_value());
    if (caption && widgets.message) {
        widgets.message->SetTextLocale(*caption);
        widgets.message->UpdateText();
    }
    // The target may have been shown in this very frame: lay it out before measuring it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Layout();
    // Ends the routines of an earlier Show, so that two fades or two bobs never write to the same
    // widgets.
    StopAllRoutines();
    fade = StartRoutine(Fade(0, 1));
    move = StartRoutine(MoveHand());
}

void TutorialHighlight::Hide() {
    StopAllRoutines();
    GetGameObject().SetActive(false);
}

void TutorialHighlight::LateUpdate() {
    // The widget may move (a resized window); the masks follow it.
    Layout();
}

void TutorialHighlight::Layout() {
    zone.Follow(Engine::UI::RectOf(GetGameObject()));
    // Without an area the last rectangle stays in use.
    if (Engine::UI::RectTransform* area = zone.zone.Get()) rect = HighlightRect::FromAnchors(*area);
    const Engine::Vec2 min = rect.min, max = rect.max;
    // The top and bottom panels span the full width and the side panels only the zone's height.
    // They meet without overlapping, as an overlap of translucent panels would look darker.
    Span(widgets.topImage, {0, max.y}, {1, 1});
    Span(widgets.downImage, {0, 0}, {1, min.y});
    Span(widgets.leftImage, {0, min.y}, {min.x, max.y});
    Span(widgets.rightImage, {max.x, min.y}, {1, max.y});

    Engine::UI::RectTransform& space = Engine::UI::RectOf(GetGameObject());
    const Engine::Vec2 units = space.Size();
    LayoutCorners({(max.x - min.x) * units.x, (max.y - min.y) * units.y});
    // The steps below divide by these sizes. The panels and corners are already set by now, as
    // they need only fractions and canvas units.
    if (!space.Placed() || units.x <= 0 || units.y <= 0) return;

    const ScreenRect screen = space.ScreenBounds();
    const float unit = screen.width / units.x; // pixels per canvas unit
    const ScreenRect zoneBox{screen.x + min.x * screen.width, screen.y + min.y * screen.height, (max.x - min.x) * screen.width,
                             (max.y - min.y) * screen.height};
    std::vector<ScreenRect> avoid;
    if (Engine::GameObject* target = zone.ShownTarget()) avoid = Marks(*target);
    if (keepClear) {
        for (Engine::GameObject* object : keepClear()) {
            if (!object) continue;
            for (const ScreenRect& r : MarksOrBounds(*object)) avoid.push_back(r);
        }
    }

    // The pictures to keep clear as well where there is room.
    std::vector<ScreenRect> avoidAll = avoid;
    if (keepClearIfRoom) {
        for (Engine::GameObject* object : keepClearIfRoom()) {
            if (object && object->ActiveInHierarchy()) avoidAll.push_back(Engine::UI::RectOf(*object).ScreenBounds());
        }
    }

    PointerShape shape;
    shape.tip = HAND_TIP;
    shape.handSize = widgets.hand ? widgets.hand->SizeDelta() * unit : Engine::Vec2{0, 0};
    // 1.18 is the largest scale MoveHand gives the ring while its curve stays within 1; the two
    // must change together, or the ring could pulse over words.
    shape.ring = widgets.ring ? widgets.ring->SizeDelta().x * 1.18f * unit : 0.0f;
    shape.reach = units.x * moveReach * unit;
    const float edge = margin * screen.width;
    PointerPlace place = PlacePointer(zoneBox, screen, edge, shape, avoidAll);
    // The pictures are given up only when the hand finds no clear place with them. If they added
    // no rectangle, a second search would give the same answer.
    if (!place.clear && avoidAll.size() > avoid.size()) place = PlacePointer(zoneBox, screen, edge, shape, avoid);
    handSign = place.sign;
    const Engine::Vec2 point{(place.tip.x - screen.x) / screen.width, (place.tip.y - screen.y) / screen.height};
    if (widgets.hand) {
        widgets.hand->SetAnchors(point, point);
        // A negative scale mirrors the hand about its pivot, the fingertip, which therefore stays
        // on the point.
        widgets.hand->GetGameObject().GetTransform().SetLocalScale({handSign.x, handSign.y, 1});
    }
    if (widgets.ring) {
        // The ring pulses only where it hides none of the words.
        widgets.ring->SetAnchors(point, point);
        widgets.ring->GetGameObject().SetActive(place.ring);
    }

    if (widgets.caption && widgets.caption->ActiveSelf()) {
        Engine::UI::RectTransform& card = Engine::UI::RectOf(*widgets.caption);
        float height = card.SizeDelta().y;
        if (Engine::UI::Text* text = widgets.message ? widgets.message->GetGameObject().GetComponent<Engine::UI::Text>() : nullptr) {
            // The card fits its text: one line or three.
            height = std::max(text->PreferredHeight(), text->FontSize()) + captionPadding;
            text->GetRectTransform().SetSizeDelta({captionWidth - 60, height - captionPadding * 0.5f});
        }
        card.SetSizeDelta({captionWidth, height});
        // These join the lists only after the pointer is placed: the fingertip rests on the zone,
        // so listing the zone earlier would count against the hand's own place. Both lists grow by
        // the same number, which keeps the size comparison below valid.
        for (std::vector<ScreenRect>* list : {&avoid, &avoidAll}) {
            list->push_back(zoneBox);
            list->push_back(HandBox(shape, place));
            if (place.ring) list->push_back(RingBox(shape, place));
        }
        const Engine::Vec2 size = Engine::Vec2{captionWidth, height} * unit;
        CaptionPlace at = PlaceCaption(zoneBox, screen, edge, edge, size, avoidAll);
        if (!at.clear && avoidAll.size() > avoid.size()) at = PlaceCaption(zoneBox, screen, edge, edge, size, avoid);
        const float y = (at.centreY - screen.y) / screen.height;
        card.SetAnchors({0.5f, y}, {0.5f, y});
        card.SetPivot({0.5f, 0.5f});
        card.SetAnchoredPosition({0, 0});
    }
}

void TutorialHighlight::LayoutCorners(Engine::Vec2 zoneSize) {
    // The corner radius of the control's face, no more than half its shorter side.
    float radius = 0;
    if (Engine::GameObject* target = zone.ShownTarget()) {
        if (auto* face = target->GetComponent<Engine::UI::Image>()) radius = face->cornerRadius;
    }
    // The zone size is in canvas units, like the radius. A radius of 40 on a zone of 200 by 60
    // becomes 30, so neighbouring corner pieces meet but do not overlap.
    radius = std::min(radius, std::min(zoneSize.x, zoneSize.y) * 0.5f);
    const Engine::Vec2 min = rect.min, max = rect.max;
    const Engine::Vec2 at[4] = {{min.x, max.y}, {max.x, max.y}, {min.x, min.y}, {max.x, min.y}};
    const Engine::Vec2 sign[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        Engine::UI::RectTransform* piece = widgets.corners[i];
        if (!piece) continue;
        piece->GetGameObject().SetActive(radius > 0.5f);
        piece->SetAnchors(at[i], at[i]);
        piece->SetPivot({0, 1});
        // Every piece is the top left corner's shape hung from its outer corner; the scale below
        // flips it so that it always lies inside the zone.
        piece->SetSizeDelta({radius, radius});
        piece->SetAnchoredPosition({0, 0});
        piece->GetGameObject().GetTransform().SetLocalScale({sign[i].x, sign[i].y, 1});
    }
}

Engine::Routine TutorialHighlight::Fade(float from, float to) {
    for (float t = 0;; t += Engine::Time::DeltaTime() * fadeSpeed) {
        // Alpha is written before the end test and t is capped, so the last step lands exactly on
        // the target: a t of 1.1 still gives 1. At speed 4 the fade takes about a quarter of a
        // second.
        if (widgets.group) widgets.group->SetAlpha(from + (to - from) * std::fmin(t, 1.0f));
        if (t > 1) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine TutorialHighlight::MoveHand() {
    Engine::UI::RectTransform& space = Engine::UI::RectOf(GetGameObject());
    for (float t = 0;; t += Engine::Time::DeltaTime() * moveSpeed) {
        const float reach = space.Size().x * moveReach;
        const float k = moveCurve ? moveCurve(PingPong(t, 1)) : PingPong(t, 1);
        // Zero at the start of a bob puts the fingertip on its rest point. The y part is negated
        // because y points up: an unmirrored hand moves right and down, towards its palm. The
        // reach matches the one Layout passes to the placement, so the box tested there covers the
        // whole bob.
        if (widgets.hand) widgets.hand->SetAnchoredPosition({handSign.x * reach * k, -handSign.y * reach * k});
        if (widgets.ring) {
            const float scale = 1.0f + 0.18f * k;
            widgets.ring->GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
        }
        // The loop has no end of its own; StopAllRoutines in Show or Hide stops it.
        co_await Engine::NextFrame{};
    }
}

} // namespace Pellix::Tutor
