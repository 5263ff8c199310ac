#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Pellix::Engine::UI {

// A text widget (UTF-8) in the interface font. Its natural size in a layout is the width of the
// text on one line and the height of its lines at the current width. Texts do not take touches
// unless raycastTarget is switched on (labels should not swallow taps meant for the scene).
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text, float fontSize = 48, TextAnchor alignment = TextAnchor::MiddleCenter);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return settings_.fontSize; }       // = 48 canvas units per em
    void SetFontSize(float size);
    FontStyle Style() const { return settings_.style; }         // = Normal
    void SetStyle(FontStyle style);
    TextAnchor Alignment() const { return settings_.alignment; } // = MiddleCenter
    void SetAlignment(TextAnchor a);
    bool Wrap() const { return settings_.wrap; }                // = true
    void SetWrap(bool wrap);
    float LineSpacing() const { return settings_.lineSpacing; } // = 1
    void SetLineSpacing(float s);

    bool outline = false;                       // = false // a soft dark rim around the letters
    Color outlineColor{0, 0, 0, 0.6f};          // = (0,0,0,0.6)
    float outlineWidth = 3;                     // = 3 canvas units
    bool shadow = false;                        // = false
    Color shadowColor{0, 0, 0, 0.45f};          // = (0,0,0,0.45)
    Vec2 shadowOffset{3, -4};                   // = (3,-4) canvas units

    // Width of the text on one line; height of its lines laid out at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The layout at the current rectangle (recomputed when the text, settings or size change).
    const TextLayoutResult& Layout();

    void Emit(const GraphicContext& context, UIDrawList& out) override;
    bool NaturalSize(LayoutSizes& out) const override;

private:
    void Dirty() { layoutValid_ = false; widthValid_ = false; heightValid_ = false; }
    std::string text_;
    TextSettings settings_{FontStyle::Normal, 48, 1, TextAnchor::MiddleCenter, true};
    TextLayoutResult layout_;
    Rect layoutArea_{};
    bool layoutValid_ = false;
    mutable float preferredWidth_ = 0;
    mutable bool widthValid_ = false;
    mutable float heightForWidth_ = -1, preferredHeight_ = 0;
    mutable bool heightValid_ = false;
};

} // namespace Pellix::Engine::UI
