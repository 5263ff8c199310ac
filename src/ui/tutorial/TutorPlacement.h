#pragma once

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Pellix::Engine {
class GameObject;
}
namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::Tutor {

// Where the tutorial's hand and caption go so that they hide nothing the player reads: all
// rectangles are screen pixels, y up (Engine::UI::Rect).
using ScreenRect = Engine::UI::Rect;

bool Overlap(const ScreenRect& a, const ScreenRect& b);
// The box a text's letters are drawn in: its rectangle shrunk to the text's natural width (on one
// line) and height, placed by its alignment.
ScreenRect InkRect(Engine::UI::Text& text);
// What a control shows and the pointer must leave visible: the letters of each shown text under
// it, and each shown child named "Price" (a price pill); a control without words, its child
// named "Icon".
std::vector<ScreenRect> Marks(Engine::GameObject& control);
// The same for a title or any other object: the letters of its shown texts, or its rectangle
// when it has none.
std::vector<ScreenRect> MarksOrBounds(Engine::GameObject& object);

// The hand: its box size and fingertip (pivot space 0..1, y up, before mirroring), the ring's
// size round the fingertip and how far the bobbing hand travels (pixels, towards its palm).
struct PointerShape {
    Engine::Vec2 handSize;   // pixels
    Engine::Vec2 tip;        // pivot of the fingertip in the hand's box
    float ring = 0;          // pixels across, at its largest pulse
    float reach = 0;         // pixels the hand bobs away from its fingertip on both axes
};

struct PointerPlace {
    Engine::Vec2 tip;            // screen pixels
    Engine::Vec2 sign{1, 1};     // the hand's mirroring on x and y (y -1: the hand above, pointing down)
    bool clear = false;          // nothing of avoid is covered by the hand
    bool ring = false;           // nor by the ring: the ring may show
};

// The box the hand covers at any point of its bob, and the ring's box.
ScreenRect HandBox(const PointerShape& shape, const PointerPlace& place);
ScreenRect RingBox(const PointerShape& shape, const PointerPlace& place);

// Picks the fingertip's rest point on the zone and the hand's side: the fingertip just inside the
// zone's bottom edge with the hand below (or its top edge with the hand above), along the zone
// from its right end, on screen inside margin pixels, the hand (and if it can, the ring) clear of
// every rectangle of avoid. The first place clear for hand and ring, else the first clear for the
// hand alone (the ring then stays hidden); none clear: the one covering least.
PointerPlace PlacePointer(const ScreenRect& zone, const ScreenRect& screen, float margin, const PointerShape& shape,
                          const std::vector<ScreenRect>& avoid);

// The caption card's centre height: on screen inside margin (top: the header's margin), clear of
// every rectangle of avoid, as near the zone as it can be. None clear: the place covering least.
struct CaptionPlace {
    float centreY = 0;
    bool clear = false;
};
CaptionPlace PlaceCaption(const ScreenRect& zone, const ScreenRect& screen, float top, float bottom, Engine::Vec2 size,
                          const std::vector<ScreenRect>& avoid);

} // namespace Pellix::Tutor
