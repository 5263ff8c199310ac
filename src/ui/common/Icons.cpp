/*
 * Paints the interface icons from plain shapes into square pictures and hands them out by name as
 * sprites. Each painter gets a Pen, which turns fractions of a unit square into pixels, and lays
 * its shapes from back to front, since later fills cover earlier ones. One table ties names to
 * painters, and listing, drawing, preparing ahead and sprite lookup all go through it. Sprite
 * takes the picture filed under the icon's name, with Draw as the way to make it, and keeps the
 * finished sprite for later calls.
 */
#include "ui/common/Icons.h"

#include "platform/core/Log.h"
#include "platform/render/PicturesAhead.h"

#include <cmath>
#include <functional>
#include <map>

namespace Pellix::UI::Icons {

using Engine::Color;
using Engine::Picture;
using Engine::Vec2;

namespace {

// Shapes are laid out on a unit square and scaled to the canvas.
struct Pen {
    // Held by reference, so the picture must outlive the pen. An inset pen paints into this same
    // picture.
    Picture& p;
    // The side of the unit square in pixels. Radii and line widths are multiplied by it too, so an
    // icon keeps its proportions at every size.
    float s;
    Vec2 at{0, 0}; // pixels: where the unit square's corner lies (a smaller icon inside a bigger one)

    // Maps unit points to pixels, with y growing downwards. For a pen inset at (0.30, 0.02) with
    // size 0.40 on a 100 pixel canvas, s is 40 and at is (30, 2), so the point (0.5, 0.5) lands on
    // (50, 22).
    std::vector<Vec2> Pts(std::initializer_list<Vec2> unit) const {
        std::vector<Vec2> out;
        out.reserve(unit.size());
        for (const Vec2& v : unit) out.push_back({at.x + v.x * s, at.y + v.y * s});
        return out;
    }
    // The same mapping as Pts, for shapes built or changed at run time, which cannot be passed as
    // a braced list.
    std::vector<Vec2> Scaled(const std::vector<Vec2>& unit) const {
        std::vector<Vec2> out;
        out.reserve(unit.size());
        for (const Vec2& v : unit) out.push_back({at.x + v.x * s, at.y + v.y * s});
        return out;
    }
    // The unit square shrunk to size (a fraction) with its corner at (x, y) of this one.
    Pen Inset(float x, float y, float size) const { return {p, s * size, {at.x + x * s, at.y + y * s}}; }
    void Poly(std::initializer_list<Vec2> unit, Color c) const { p.FillPolygon(Pts(unit), c); }
    // The centre is moved by the pen's corner, but the radius is only scaled.
    void Circle(float x, float y, float r, Color c) const { p.FillCircle(at.x + x * s, at.y + y * s, r * s, c); }
    void Line(std::initializer_list<Vec2> unit, float w, Color c, bool closed = false) const {
        p.StrokePolyline(Pts(unit), w * s, c, closed);
    }
};

const Color kShade{0.10f, 0.08f, 0.16f, 0.45f};
const Color kWhite{1, 1, 1, 1};

// A white figure (unit square) over its shade, dropped a little below it.
void RaisedFigure(const Pen& pen, const std::vector<Vec2>& unit) {
    // The shift is made in unit space, before scaling, so the shade stays in proportion: 0.025 is
    // 2.5 pixels on a 100 pixel canvas. The shade goes down first and shows only where the white
    // figure leaves it uncovered.
    std::vector<Vec2> shadow = unit;
    for (Vec2& v : shadow) v.y += 0.025f;
    pen.p.FillPolygon(pen.Scaled(shadow), kShade);
    pen.p.FillPolygon(pen.Scaled(unit), kWhite);
}

// A round button face: a soft shadow, a dark rim, the face colour and a light upper half.
void Disc(const Pen& pen, Color face) {
    // The soft discs are placed by pen.s alone, without pen.at, so this face belongs to a pen
    // whose corner is at (0, 0). The same holds for the other painters that call the picture
    // directly with multiples of pen.s.
    pen.p.SoftDisc(0.5f * pen.s, 0.53f * pen.s, 0.50f * pen.s, Color{0, 0, 0, 0.35f});
    // The rim is the face colour at 55 percent, so a new face colour brings its own matching rim.
    // It shows as a band 0.04 wide, between radius 0.42 and 0.46.
    pen.Circle(0.5f, 0.5f, 0.46f, Color{face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, 1});
    pen.Circle(0.5f, 0.5f, 0.42f, face);
    pen.p.SoftDisc(0.5f * pen.s, 0.36f * pen.s, 0.34f * pen.s, Color{1, 1, 1, 0.22f});
}

void Coin(const Pen& pen) {
    // The darkest disc has the same radius as the next one but lies 0.02 lower, so only a thin
    // crescent shows at the bottom, as the coin's thickness.
    pen.Circle(0.5f, 0.52f, 0.44f, Color{0.62f, 0.40f, 0.05f, 1});
    pen.Circle(0.5f, 0.5f, 0.44f, Color{0.86f, 0.62f, 0.10f, 1});
    pen.Circle(0.5f, 0.5f, 0.34f, Color{1.00f, 0.80f, 0.22f, 1});
    // Forty sides pass for a circle here; the stroke covers the border between the two golds at
    // radius 0.34.
    pen.p.StrokePolyline(Picture::RegularPolygon(0.5f * pen.s, 0.5f * pen.s, 0.34f * pen.s, 40), 0.03f * pen.s,
                         Color{0.78f, 0.52f, 0.06f, 1}, true);
    pen.p.FillPolygon(Picture::Star(0.5f * pen.s, 0.51f * pen.s, 0.2f * pen.s, 0.09f * pen.s, 5),
                      Color{0.86f, 0.60f, 0.08f, 1});
    pen.p.SoftDisc(0.38f * pen.s, 0.34f * pen.s, 0.16f * pen.s, Color{1, 1, 0.9f, 0.6f});
}

void Crystal(const Pen& pen) {
    // A six-sided prism standing upright: a light left face, a darker right face, a bright edge.
    pen.Poly({{0.5f, 0.04f}, {0.80f, 0.26f}, {0.80f, 0.74f}, {0.5f, 0.96f}, {0.20f, 0.74f}, {0.20f, 0.26f}},
             Color{0.05f, 0.45f, 0.60f, 1});
    pen.Poly({{0.5f, 0.10f}, {0.5f, 0.90f}, {0.25f, 0.72f}, {0.25f, 0.28f}}, Color{0.45f, 0.92f, 1.0f, 1});
    pen.Poly({{0.5f, 0.10f}, {0.75f, 0.28f}, {0.75f, 0.72f}, {0.5f, 0.90f}}, Color{0.12f, 0.72f, 0.88f, 1});
    // Lies over the seam where the two faces meet at x 0.5.
    pen.Line({{0.5f, 0.12f}, {0.5f, 0.88f}}, 0.025f, Color{0.85f, 1, 1, 0.9f});
    pen.Poly({{0.31f, 0.32f}, {0.38f, 0.27f}, {0.38f, 0.55f}, {0.31f, 0.60f}}, Color{1, 1, 1, 0.55f});
}

void Gem(const Pen& pen) {
    // An octahedron seen from the side: the crown's facets over a pointed pavilion.
    pen.Poly({{0.28f, 0.20f}, {0.72f, 0.20f}, {0.94f, 0.42f}, {0.5f, 0.94f}, {0.06f, 0.42f}},
             Color{0.30f, 0.08f, 0.45f, 1});
    // The crown ends at y 0.42 and the lower facets start at 0.44, so the dark outline beneath
    // shows through as a line around the widest part.
    pen.Poly({{0.30f, 0.24f}, {0.70f, 0.24f}, {0.88f, 0.42f}, {0.12f, 0.42f}}, Color{0.80f, 0.55f, 1.0f, 1});
    pen.Poly({{0.12f, 0.44f}, {0.5f, 0.44f}, {0.5f, 0.88f}}, Color{0.62f, 0.28f, 0.92f, 1});
    pen.Poly({{0.5f, 0.44f}, {0.88f, 0.44f}, {0.5f, 0.88f}}, Color{0.46f, 0.16f, 0.74f, 1});
    // Painted after the crown because it lies wholly inside it, as the lightest facet.
    pen.Poly({{0.40f, 0.24f}, {0.60f, 0.24f}, {0.66f, 0.42f}, {0.34f, 0.42f}}, Color{0.93f, 0.80f, 1.0f, 1});
}

void Star(const Pen& pen) {
    const float s = pen.s;
    // The dark star is a little larger and 0.02 lower than the gold one, which leaves a rim that
    // is heavier at the bottom.
    pen.p.FillPolygon(Picture::Star(0.5f * s, 0.55f * s, 0.47f * s, 0.21f * s, 5), Color{0.70f, 0.42f, 0.02f, 1});
    pen.p.FillPolygon(Picture::Star(0.5f * s, 0.53f * s, 0.44f * s, 0.19f * s, 5), Color{1.0f, 0.80f, 0.15f, 1});
    pen.p.FillPolygon(Picture::Star(0.5f * s, 0.53f * s, 0.24f * s, 0.10f * s, 5), Color{1.0f, 0.92f, 0.55f, 1});
}

void Lock(const Pen& pen) {
    // The shackle comes before the body: its ends reach down to y 0.50, and the body, starting at
    // 0.44, covers them.
    pen.Line({{0.30f, 0.50f}, {0.30f, 0.32f}, {0.36f, 0.18f}, {0.5f, 0.12f}, {0.64f, 0.18f}, {0.70f, 0.32f}, {0.70f, 0.50f}},
             0.09f, Color{0.55f, 0.58f, 0.64f, 1});
    pen.p.FillRoundedRect(0.16f * pen.s, 0.44f * pen.s, 0.68f * pen.s, 0.48f * pen.s, 0.08f * pen.s,
                          Color{0.62f, 0.44f, 0.12f, 1});
    // Inset by 0.03 on each side of the dark rectangle: x runs from 0.19 to 0.81 inside 0.16 to
    // 0.84.
    pen.p.FillRoundedRect(0.19f * pen.s, 0.47f * pen.s, 0.62f * pen.s, 0.42f * pen.s, 0.06f * pen.s,
                          Color{0.95f, 0.72f, 0.22f, 1});
    pen.Circle(0.5f, 0.62f, 0.07f, Color{0.30f, 0.20f, 0.06f, 1});
    pen.Poly({{0.46f, 0.64f}, {0.54f, 0.64f}, {0.57f, 0.80f}, {0.43f, 0.80f}}, Color{0.30f, 0.20f, 0.06f, 1});
}

// An arrow pointing up, turned by quarter turns clockwise.
std::vector<Vec2> ArrowShape(int quarterTurns) {
    std::vector<Vec2> unit = {{0.5f, 0.08f}, {0.90f, 0.50f}, {0.64f, 0.50f}, {0.64f, 0.92f},
                              {0.36f, 0.92f}, {0.36f, 0.50f}, {0.10f, 0.50f}};
    // The double remainder brings negative turns into 0 to 3 as well: -1 becomes 3, a turn to the
    // left.
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
        // Both old coordinates are read before v is replaced. One turn takes the tip from (0.5,
        // 0.08) to (0.92, 0.5), so the arrow points right.
        for (Vec2& v : unit) v = {1.0f - v.y, v.x}; // clockwise about the centre, y down
    }
    return unit;
}

void Arrow(const Pen& pen, int quarterTurns) {
    // The shape is already in pixels here, hence the shadow's offset is multiplied by pen.s. The
    // offset is added after the turning, so the shadow falls downwards whichever way the arrow
    // points.
    std::vector<Vec2> shape = pen.Scaled(ArrowShape(quarterTurns));
    std::vector<Vec2> shadow = shape;
    for (Vec2& v : shadow) v.y += 0.03f * pen.s;
    pen.p.FillPolygon(shadow, kShade);
    pen.p.FillPolygon(shape, kWhite);
    pen.p.StrokePolyline(shape, 0.025f * pen.s, Color{0.25f, 0.25f, 0.3f, 0.6f}, true);
}

void ActionJump(const Pen& pen) {
    // A green deep enough that the white arrow keeps 3:1 in every colour vision.
    Disc(pen, Color{0.15f, 0.60f, 0.29f, 1});
    // A broad arrow up over a ground line.
    std::vector<Vec2> arrow = {{0.5f, 0.18f}, {0.76f, 0.46f}, {0.60f, 0.46f}, {0.60f, 0.68f}, {0.40f, 0.68f},
                               {0.40f, 0.46f}, {0.24f, 0.46f}};
    RaisedFigure(pen, arrow);
    // The stroke covers y 0.75 to 0.81, which leaves a gap under the arrow's tail at 0.68, so the
    // arrow looks lifted off the ground.
    pen.Line({{0.30f, 0.78f}, {0.70f, 0.78f}}, 0.06f, kWhite);
}

void ActionAttack(const Pen& pen) {
    Disc(pen, Color{0.86f, 0.30f, 0.18f, 1});
    // A kicking boot: the shaft, the toe pointing right, a heavy sole, and three motion strokes.
    std::vector<Vec2> boot = {{0.40f, 0.22f}, {0.58f, 0.22f}, {0.58f, 0.52f}, {0.70f, 0.56f}, {0.78f, 0.62f},
                              {0.79f, 0.70f}, {0.36f, 0.70f}, {0.36f, 0.56f}};
    RaisedFigure(pen, boot);
    // Starts at y 0.69, just above the boot's lower edge at 0.70, so that no gap opens between
    // boot and sole.
    pen.p.FillRoundedRect(0.34f * pen.s, 0.69f * pen.s, 0.47f * pen.s, 0.07f * pen.s, 0.02f * pen.s,
                          Color{0.95f, 0.88f, 0.84f, 1});
    // Uses the disc's own red, so the cuff reads as a cut through the white boot. Change it
    // together with the face colour.
    pen.Line({{0.38f, 0.30f}, {0.56f, 0.30f}}, 0.025f, Color{0.86f, 0.30f, 0.18f, 0.8f});
    for (float y : {0.44f, 0.54f, 0.64f}) pen.Line({{0.16f, y}, {0.28f, y}}, 0.04f, Color{1, 1, 1, 0.85f});
}

void ActionDefend(const Pen& pen) {
    Disc(pen, Color{0.20f, 0.42f, 0.86f, 1});
    // A heater shield with a raised rim and a vertical band.
    std::vector<Vec2> shield = {{0.5f, 0.18f}, {0.74f, 0.26f}, {0.73f, 0.50f}, {0.66f, 0.66f}, {0.5f, 0.80f},
                                {0.34f, 0.66f}, {0.27f, 0.50f}, {0.26f, 0.26f}};
    RaisedFigure(pen, shield);
    std::vector<Vec2> inner = {{0.5f, 0.25f}, {0.67f, 0.31f}, {0.66f, 0.49f}, {0.61f, 0.61f}, {0.5f, 0.71f},
                               {0.39f, 0.61f}, {0.34f, 0.49f}, {0.33f, 0.31f}};
    // The inner outline and the band repeat the disc's blue and look cut out of the white shield;
    // they have to follow a change of the face colour.
    pen.p.StrokePolyline(pen.Scaled(inner), 0.025f * pen.s, Color{0.20f, 0.42f, 0.86f, 0.9f}, true);
    pen.Line({{0.5f, 0.27f}, {0.5f, 0.69f}}, 0.05f, Color{0.20f, 0.42f, 0.86f, 0.9f});
}

void Pause(const Pen& pen) {
    Disc(pen, Color{0.25f, 0.27f, 0.34f, 0.85f});
    // The two bars span x 0.34 to 0.45 and 0.55 to 0.66, mirrored about the centre with a gap of
    // 0.10.
    pen.p.FillRoundedRect(0.34f * pen.s, 0.30f * pen.s, 0.11f * pen.s, 0.40f * pen.s, 0.04f * pen.s, kWhite);
    pen.p.FillRoundedRect(0.55f * pen.s, 0.30f * pen.s, 0.11f * pen.s, 0.40f * pen.s, 0.04f * pen.s, kWhite);
}

void Life(const Pen& pen) {
    // A heart made of two circles and a triangle, drawn twice: first grown and lowered as the dark
    // rim, then at its plain size. The pointed tip moves by one and a half times grow, as an equal
    // shift would leave the rim thinner there. With grow 0.03 and dy 0.02 the radius is 0.25 and
    // the tip lies at y 0.945.
    auto heart = [&](float grow, Color c, float dy) {
        const float r = 0.22f + grow;
        pen.Circle(0.30f, 0.38f + dy, r, c);
        pen.Circle(0.70f, 0.38f + dy, r, c);
        pen.Poly({{0.09f - grow, 0.46f + dy}, {0.91f + grow, 0.46f + dy}, {0.5f, 0.88f + dy + grow * 1.5f}}, c);
    };
    heart(0.03f, Color{0.45f, 0.04f, 0.10f, 1}, 0.02f);
    heart(0.0f, Color{0.92f, 0.20f, 0.28f, 1}, 0.0f);
    pen.p.SoftDisc(0.32f * pen.s, 0.32f * pen.s, 0.14f * pen.s, Color{1, 1, 1, 0.55f});
}

void ButtonRing(const Pen& pen) {
    // Both layers are less than half opaque, so whatever lies under the button stays visible. The
    // ring covers radius 0.41 to 0.45 and stays inside this disc of 0.46.
    pen.Circle(0.5f, 0.5f, 0.46f, Color{0, 0, 0, 0.18f});
    pen.p.StrokePolyline(Picture::RegularPolygon(0.5f * pen.s, 0.5f * pen.s, 0.43f * pen.s, 48), 0.04f * pen.s,
                         Color{1, 1, 1, 0.45f}, true);
}

// Boost badges: a coloured disc with a white emblem (a heart, a hammer, an hourglass).
void BoostHealth(const Pen& pen) {
    Disc(pen, Color{0.88f, 0.34f, 0.42f, 1});
    pen.Circle(0.39f, 0.43f, 0.12f, kWhite);
    pen.Circle(0.61f, 0.43f, 0.12f, kWhite);
    // The top corners at x 0.27 and 0.73 line up with the outer edges of the circles (0.39 - 0.12
    // and 0.61 + 0.12), which gives the heart an unbroken side.
    pen.Poly({{0.27f, 0.47f}, {0.73f, 0.47f}, {0.5f, 0.74f}}, kWhite);
}

void BoostRepair(const Pen& pen) {
    Disc(pen, Color{0.90f, 0.56f, 0.16f, 1});
    // The handle is drawn before the head, which then covers its upper end.
    pen.Line({{0.36f, 0.72f}, {0.60f, 0.42f}}, 0.075f, Color{0.98f, 0.93f, 0.86f, 1});
    pen.Poly({{0.46f, 0.30f}, {0.62f, 0.22f}, {0.78f, 0.42f}, {0.64f, 0.52f}}, kWhite);
    pen.Line({{0.30f, 0.80f}, {0.72f, 0.80f}}, 0.04f, Color{1, 1, 1, 0.8f});
}

void BoostTime(const Pen& pen) {
    Disc(pen, Color{0.26f, 0.50f, 0.86f, 1});
    pen.Line({{0.32f, 0.24f}, {0.68f, 0.24f}}, 0.05f, kWhite);
    pen.Line({{0.32f, 0.76f}, {0.68f, 0.76f}}, 0.05f, kWhite);
    // The two bent strokes meet at the centre, one from above and one from below, and form the
    // neck of the glass.
    pen.Line({{0.36f, 0.26f}, {0.5f, 0.5f}, {0.64f, 0.26f}}, 0.035f, kWhite);
    pen.Line({{0.36f, 0.74f}, {0.5f, 0.5f}, {0.64f, 0.74f}}, 0.035f, kWhite);
    // The sand fits between the lower walls: at y 0.72 the left wall runs near x 0.37, and the
    // sand starts at 0.39.
    pen.Poly({{0.39f, 0.72f}, {0.61f, 0.72f}, {0.5f, 0.58f}}, Color{1.0f, 0.86f, 0.45f, 1});
}

// Rune stones: a grey stone with a glowing glyph.
void RuneStone(const Pen& pen) {
    // The stone fills most of the canvas, so each rune calls this before it draws its glyph;
    // called later it would paint over it.
    pen.p.SoftDisc(0.5f * pen.s, 0.56f * pen.s, 0.46f * pen.s, Color{0, 0, 0, 0.3f});
    pen.Poly({{0.22f, 0.14f}, {0.78f, 0.10f}, {0.88f, 0.52f}, {0.76f, 0.90f}, {0.26f, 0.92f}, {0.12f, 0.50f}},
             Color{0.33f, 0.34f, 0.42f, 1});
    pen.Poly({{0.25f, 0.18f}, {0.75f, 0.15f}, {0.84f, 0.52f}, {0.73f, 0.86f}, {0.29f, 0.88f}, {0.16f, 0.50f}},
             Color{0.50f, 0.52f, 0.62f, 1});
}

// One glow colour for all four runes, which keeps them recognisable as a set.
const Color kGlyph{0.55f, 0.95f, 1.0f, 1};

const Color kGlyphInk{0.30f, 0.31f, 0.39f, 1}; // details cut into a glyph

// Each rune shows what it beats, as the run draws it: the golem's square head, the gate's frame
// with its bars, the skeleton's skull, a bridge plank made whole.
void RuneGolem(const Pen& pen) {
    RuneStone(pen);
    pen.Poly({{0.31f, 0.30f}, {0.69f, 0.30f}, {0.69f, 0.70f}, {0.31f, 0.70f}}, kGlyph);
    // The eyes mirror each other about x 0.5, and like the mouth and the crack they use the ink
    // colour, so they seem carved into the head.
    pen.Poly({{0.38f, 0.42f}, {0.46f, 0.42f}, {0.46f, 0.50f}, {0.38f, 0.50f}}, kGlyphInk);
    pen.Poly({{0.54f, 0.42f}, {0.62f, 0.42f}, {0.62f, 0.50f}, {0.54f, 0.50f}}, kGlyphInk);
    pen.Line({{0.40f, 0.60f}, {0.60f, 0.60f}}, 0.035f, kGlyphInk);
    // A crack: the rune makes it crumble.
    pen.Line({{0.55f, 0.30f}, {0.50f, 0.38f}, {0.56f, 0.44f}}, 0.025f, kGlyphInk);
}

void RuneGate(const Pen& pen) {
    RuneStone(pen);
    pen.Line({{0.32f, 0.74f}, {0.32f, 0.38f}, {0.40f, 0.28f}, {0.60f, 0.28f}, {0.68f, 0.38f}, {0.68f, 0.74f}}, 0.06f, kGlyph);
    // Three bars evenly spaced about the centre, joined by the crossbar below them.
    for (float x : {0.43f, 0.5f, 0.57f}) pen.Line({{x, 0.36f}, {x, 0.58f}}, 0.03f, kGlyph);
    pen.Line({{0.36f, 0.47f}, {0.64f, 0.47f}}, 0.03f, kGlyph);
    // The bars end above the ground: the gate stands open.
    pen.Line({{0.26f, 0.78f}, {0.74f, 0.78f}}, 0.035f, kGlyph);
}

void RuneSkeleton(const Pen& pen) {
    RuneStone(pen);
    pen.Circle(0.5f, 0.44f, 0.19f, kGlyph);
    // The jaw starts at y 0.52, inside the skull's circle that reaches down to 0.63, so the two
    // fills in one colour merge into a single outline.
    pen.Poly({{0.39f, 0.52f}, {0.61f, 0.52f}, {0.60f, 0.72f}, {0.40f, 0.72f}}, kGlyph);
    pen.Circle(0.43f, 0.46f, 0.055f, kGlyphInk);
    pen.Circle(0.57f, 0.46f, 0.055f, kGlyphInk);
    pen.Poly({{0.5f, 0.53f}, {0.53f, 0.59f}, {0.47f, 0.59f}}, kGlyphInk);
    // Dark slits up from the jaw's lower edge leave the glyph colour between them as teeth.
    for (float x : {0.45f, 0.5f, 0.55f}) pen.Line({{x, 0.64f}, {x, 0.72f}}, 0.02f, kGlyphInk);
}

void RuneRepair(const Pen& pen) {
    RuneStone(pen);
    // A plank on the bridge, its crack closed by a bright seam, and a spark of mending.
    pen.Poly({{0.24f, 0.52f}, {0.76f, 0.52f}, {0.76f, 0.66f}, {0.24f, 0.66f}}, kGlyph);
    pen.Line({{0.50f, 0.52f}, {0.47f, 0.59f}, {0.52f, 0.66f}}, 0.025f, kGlyphInk);
    // The inner radius is about a third of the outer one, which makes the four points thin enough
    // to read as a spark.
    pen.p.FillPolygon(Picture::Star(0.5f * pen.s, 0.34f * pen.s, 0.13f * pen.s, 0.045f * pen.s, 4), kGlyph);
}

// The crystal packs, from small to large: a pouch with one crystal, a sack with two, a chest
// brimming with three, a heap of six.
const Color kCloth{0.62f, 0.46f, 0.28f, 1};
const Color kClothDark{0.40f, 0.28f, 0.16f, 1};

// Draws a bag centred on x 0.5; width changes only its breadth, while the neck stays at y 0.46 and
// the bottom at 0.92. A width of 0.56 gives l 0.22 and r 0.78. It has to be above 0.20, or the
// ends of the neck cord, 0.10 in from each side, would cross.
void Bag(const Pen& pen, float width) {
    const float l = 0.5f - width * 0.5f, r = 0.5f + width * 0.5f;
    pen.Poly({{l + 0.06f, 0.46f}, {r - 0.06f, 0.46f}, {r, 0.70f}, {r - 0.04f, 0.92f}, {l + 0.04f, 0.92f}, {l, 0.70f}}, kClothDark);
    pen.Poly({{l + 0.09f, 0.49f}, {r - 0.09f, 0.49f}, {r - 0.03f, 0.70f}, {r - 0.07f, 0.88f}, {l + 0.07f, 0.88f}, {l + 0.03f, 0.70f}}, kCloth);
    pen.Line({{l + 0.10f, 0.50f}, {r - 0.10f, 0.50f}}, 0.05f, kClothDark);
}

void PackPouch(const Pen& pen) {
    Bag(pen, 0.56f);
    // The crystal's own outline runs from 0.04 to 0.96 of its square, so here it covers y 0.036 to
    // 0.404 and ends just above the neck of the pouch.
    Crystal(pen.Inset(0.30f, 0.02f, 0.40f));
}

void PackSack(const Pen& pen) {
    Bag(pen, 0.80f);
    // The two crystals differ in size but end at nearly the same height, because the smaller one
    // starts lower: 0.06 + 0.96 * 0.36 is about 0.41, and 0.96 * 0.42 about 0.40.
    Crystal(pen.Inset(0.16f, 0.06f, 0.36f));
    Crystal(pen.Inset(0.44f, 0.00f, 0.42f));
}

void PackChest(const Pen& pen) {
    Crystal(pen.Inset(0.12f, 0.10f, 0.34f));
    Crystal(pen.Inset(0.54f, 0.10f, 0.34f));
    // The middle crystal comes last because it slightly overlaps both neighbours and should stand
    // in front of them.
    Crystal(pen.Inset(0.31f, 0.02f, 0.40f));
    const Color wood{0.55f, 0.33f, 0.14f, 1}, band{0.86f, 0.66f, 0.18f, 1};
    pen.Poly({{0.08f, 0.44f}, {0.92f, 0.44f}, {0.92f, 0.92f}, {0.08f, 0.92f}}, Color{0.32f, 0.19f, 0.08f, 1});
    pen.Poly({{0.11f, 0.47f}, {0.89f, 0.47f}, {0.89f, 0.89f}, {0.11f, 0.89f}}, wood);
    pen.Poly({{0.08f, 0.56f}, {0.92f, 0.56f}, {0.92f, 0.62f}, {0.08f, 0.62f}}, band);
    // The clasp starts at the band's upper edge and hangs 0.10 below it, in the same colour, so
    // the two look like one fitting.
    pen.Poly({{0.44f, 0.56f}, {0.56f, 0.56f}, {0.56f, 0.72f}, {0.44f, 0.72f}}, band);
}

void PackHoard(const Pen& pen) {
    // The corner is added by hand because SoftDisc works in the picture's pixels and knows nothing
    // of the pen.
    pen.p.SoftDisc((pen.at.x + 0.5f * pen.s), (pen.at.y + 0.86f * pen.s), 0.44f * pen.s, Color{0, 0, 0, 0.25f});
    // The heap is built from the bottom up, three, two and one. Each row overlaps the one below
    // it, so this order puts the upper crystals in front.
    Crystal(pen.Inset(0.02f, 0.50f, 0.36f));
    Crystal(pen.Inset(0.62f, 0.50f, 0.36f));
    Crystal(pen.Inset(0.32f, 0.52f, 0.36f));
    Crystal(pen.Inset(0.17f, 0.24f, 0.38f));
    Crystal(pen.Inset(0.45f, 0.24f, 0.38f));
    Crystal(pen.Inset(0.30f, 0.00f, 0.40f));
}

// A cog: the settings button.
void Settings(const Pen& pen) {
    const float s = pen.s;
    const Color body{0.26f, 0.36f, 0.30f, 1};
    // The star's eight points become the teeth. Its valleys lie at radius 0.34 and the round body
    // drawn next reaches 0.36, so it fills them and only the tips up to 0.46 stand out.
    pen.p.FillPolygon(Picture::Star(0.5f * s, 0.5f * s, 0.46f * s, 0.34f * s, 8, 11.25f), body);
    pen.p.FillPolygon(Picture::RegularPolygon(0.5f * s, 0.5f * s, 0.36f * s, 40), body);
    // The hub is a pale disc painted on top, not a transparent hole.
    pen.Circle(0.5f, 0.5f, 0.15f, Color{0.96f, 0.95f, 0.90f, 1});
}

// A target: a level whose goal is a score.
void LevelScore(const Pen& pen) {
    // The rings are full discs of falling radius in alternating colours; drawn in another order,
    // the larger ones would hide the smaller.
    pen.Circle(0.5f, 0.5f, 0.44f, Color{0.20f, 0.52f, 0.28f, 1});
    pen.Circle(0.5f, 0.5f, 0.32f, Color{1, 1, 1, 1});
    pen.Circle(0.5f, 0.5f, 0.20f, Color{0.20f, 0.52f, 0.28f, 1});
    pen.Circle(0.5f, 0.5f, 0.09f, Color{1, 1, 1, 1});
}

using Painter = std::function<void(const Pen&)>;

// The one list of icons: a new entry here reaches Names, Draw, Ahead and Sprite without further
// changes. The map is built on the first call and stays constant afterwards. Two names may share a
// painter, as Icons/Gem and Icons/LevelGems do.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"Icons/Coin", Coin},
        {"Icons/Crystal", Crystal},
        {"Icons/PackPouch", PackPouch},
        {"Icons/PackSack", PackSack},
        {"Icons/PackChest", PackChest},
        {"Icons/PackHoard", PackHoard},
        {"Icons/Gem", Gem},
        {"Icons/Star", Star},
        {"Icons/Lock", Lock},
        {"Icons/ArrowUp", [](const Pen& p) { Arrow(p, 0); }},
        {"Icons/ArrowRight", [](const Pen& p) { Arrow(p, 1); }},
        {"Icons/ArrowDown", [](const Pen& p) { Arrow(p, 2); }},
        {"Icons/ArrowLeft", [](const Pen& p) { Arrow(p, 3); }},
        {"Icons/ActionJump", ActionJump},
        {"Icons/ActionAttack", ActionAttack},
        {"Icons/ActionDefend", ActionDefend},
        {"Icons/Pause", Pause},
        {"Icons/Life", Life},
        {"Icons/ButtonRing", ButtonRing},
        {"Icons/BoostHealth", BoostHealth},
        {"Icons/BoostRepair", BoostRepair},
        {"Icons/BoostTime", BoostTime},
        {"Icons/RuneGolem", RuneGolem},
        {"Icons/RuneGate", RuneGate},
        {"Icons/RuneSkeleton", RuneSkeleton},
        {"Icons/RuneRepair", RuneRepair},
        {"Icons/Settings", Settings},
        {"Icons/LevelScore", LevelScore},
        {"Icons/LevelGems", Gem},
    };
    return painters;
}

} // namespace

// The names come in the map's sorted order, not in the order of the table, so Icons/ActionAttack
// is first. The list is built once, and the reference stays valid for later calls.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Painters()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

Picture Draw(const std::string& name, int size) {
    // Sizes below 16, zero and negative ones included, are raised to 16, so a request for 5 gives
    // a 16 by 16 picture.
    size = size < 16 ? 16 : size;
    Picture picture(size, size);
    auto it = Painters().find(name);
    // An unknown name still yields a picture of the requested size, with nothing painted on it.
    // Sprite differs and returns nullptr.
    if (it == Painters().end()) {
        Engine::Log::Warning("Icons", "no icon '" + name + "'");
        return picture;
    }
    // The pen starts at corner (0, 0) and spans the whole canvas, as the painters that use pen.s
    // directly need.
    it->second(Pen{picture, static_cast<float>(size)});
    return picture;
}

std::vector<std::function<void()>> Ahead() {
    std::vector<std::function<void()>> jobs;
    // Each job carries its own copy of the name, as it may run after this loop has ended. It is
    // filed under the same name that Sprite later passes to Take, so the two must stay equal.
    for (const std::string& name : Names()) jobs.push_back(Engine::PicturesAhead::Job(name, [name] { return Draw(name); }));
    return jobs;
}

std::shared_ptr<const Engine::UI::Sprite> Sprite(const std::string& name) {
    // Holds a share of each sprite made, so an icon is created once and later calls return the
    // same pointer. Nothing locks the map, so calls must not overlap on different threads.
    static std::map<std::string, std::shared_ptr<const Engine::UI::Sprite>> cache;
    // An empty name means no icon and gives nullptr without a warning.
    if (name.empty()) return nullptr;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Checked before drawing, because Draw would return a blank picture for an unknown name and
    // that would be cached as a real icon. The failure is not remembered, so each further call
    // warns again.
    if (Painters().find(name) == Painters().end()) {
        Engine::Log::Warning("Icons", "no icon '" + name + "'");
        return nullptr;
    }
    // Draw is called without a size here and in Ahead, so both ways give a picture of the same
    // default size.
    auto sprite = Engine::UI::Sprite::Create(Engine::PicturesAhead::Take(name, [&name] { return Draw(name); }).ToTexture(), {}, name);
    cache.emplace(name, sprite);
    return sprite;
}

} // namespace Pellix::UI::Icons
