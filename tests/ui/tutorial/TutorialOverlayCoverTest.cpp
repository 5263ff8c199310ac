// The menu tutorial's hand (with its ring, when shown) and caption on the real menu scene: at every
// step that points at a control, in every language and on small, middle and tall phones, none
// covers any letter of the control's label, its price, nor the title of the screen or the header.
#include "../menus/MenuSceneFixture.h"

#include "app/Localizator.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "store/TutorialPhase.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMenu.h"
#include "ui/tutorial/TutorialZones.h"
#include "UiFit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Pellix::Tutor::TutorialPhase;
using Pellix::UI::Menus::MenuName;
namespace UIK = Pellix::Engine::UI;

struct Mark {
    std::string what;
    UIK::Rect box;
};

float OverlapArea(const UIK::Rect& a, const UIK::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// Where a text's letters are: its box narrowed to the text's own width and height, by its
// alignment (left, centre or right; top, middle or bottom).
UIK::Rect Letters(UIK::Text& text) {
    const UIK::Rect box = text.GetRectTransform().ScreenBounds();
    const float scale = box.width / std::max(text.GetRectTransform().GetRect().width, 1.0f);
    const float w = std::min(box.width, text.PreferredWidth() * scale);
    const float h = std::min(box.height, text.PreferredHeight() * scale);
    const int a = static_cast<int>(text.Alignment());
    const float fx = (a % 3) * 0.5f;           // UpperLeft, UpperCenter, UpperRight, MiddleLeft, ...
    const float fy = 1.0f - (a / 3) * 0.5f;
    return {box.x + (box.width - w) * fx, box.y + (box.height - h) * fy, w, h};
}

// Every shown text under object (its letters), and each shown "Price" pill.
void Collect(Pellix::Engine::GameObject& object, std::vector<Mark>& out) {
    if (!object.ActiveInHierarchy()) return;
    auto* text = object.GetComponent<UIK::Text>();
    if (text && text->Enabled() && !text->GetText().empty()) out.push_back({TestSupport::PathOf(object) + " '" + text->GetText() + "'", Letters(*text)});
    if (object.Name() == "Price") out.push_back({TestSupport::PathOf(object), UIK::RectOf(object).ScreenBounds()});
    for (Pellix::Engine::Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), out);
}

class TutorialOverlayCoverTest : public MenuSceneTest {
protected:
    TutorialOverlayCoverTest() { tutorialOver = false; }
    ~TutorialOverlayCoverTest() override {
        Pellix::Engine::Screen::SetSize(540, 960);
        Pellix::Localization::Localizator::Instance().SetLanguage(Pellix::Localization::Languages::En);
    }

    Pellix::Tutor::TutorialMenu& Tutorial() { return *Find("Menu/Tutorial")->GetComponent<Pellix::Tutor::TutorialMenu>(); }
    void OpenOn(TutorialPhase phase, int coins) {
        Store().TutorPhase().SetValue(phase);
        Store().Coins().SetValue(coins);
        Store().Save();
        OpenMenu();
        Rt().Step(45); // fades and card slides end
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(Click(path)) << lastError;
        Rt().Step(45);
    }

    // The titles of the screen shown and the header.
    // The screen's titles (their letters) and pictures (their whole boxes).
    std::vector<Mark> Titles() {
        std::vector<std::string> paths{"Menu/Header"};
        std::vector<std::string> pictures;
        switch (Transfer().CurrentMenu()) {
        case MenuName::Main:
            paths.push_back("Menu/MainMenu/Logo");
            pictures.push_back("Menu/MainMenu/Hero"); // the runner on its bridge
            break;
        case MenuName::Location:
            paths.push_back("Menu/LocationMenu/Window/TitleRegion/Title");
            pictures.push_back("Menu/LocationMenu/Window/CellRegion/Card/Picture");
            break;
        case MenuName::Shop:
            paths.push_back("Menu/ShopMenu/Heading");
            paths.push_back("Menu/ShopMenu/TitleRegion");
            paths.push_back("Menu/ShopMenu/CellRegion"); // the item's words and price
            break;
        default: break;
        }
        std::vector<Mark> out;
        for (const std::string& path : paths) {
            if (Pellix::Engine::GameObject* object = Find(path)) Collect(*object, out);
        }
        for (const std::string& path : pictures) {
            Pellix::Engine::GameObject* object = Find(path);
            if (object && object->ActiveInHierarchy()) out.push_back({path, UIK::RectOf(*object).ScreenBounds()});
        }
        return out;
    }

    // The step's checks, over one bob of the hand.
    void Check(const std::string& step, const std::string& target, bool pictureMayBeCovered = false) {
        SCOPED_TRACE(step);
        Pellix::Tutor::TutorialHighlight& highlight = Tutorial().Highlight();
        ASSERT_TRUE(highlight.Shown());
        Pellix::Engine::GameObject* shown = highlight.Zone().ShownTarget();
        ASSERT_TRUE(shown);
        ASSERT_EQ(TestSupport::PathOf(*shown), target);
        for (int frame = 0; frame < 40; frame += 5) {
            Rt().Step(5);
            UIK::Canvas::ForceUpdateCanvases();
            std::vector<Mark> marks;
            Collect(*shown, marks);
            // A control without words (an arrow): its picture.
            if (marks.empty()) {
                if (Pellix::Engine::Transform* icon = shown->GetTransform().Find("Icon")) {
                    marks.push_back({TestSupport::PathOf(icon->GetGameObject()), UIK::RectOf(icon->GetGameObject()).ScreenBounds()});
                }
            }
            ASSERT_FALSE(marks.empty()) << "the control shows nothing to read";
            for (const Mark& m : Titles()) {
                // The locked location's card leaves no room between it and Unlock on the
                // shorter screens: there the caption may lie on its faded picture.
                if (pictureMayBeCovered && m.what.find("/Picture") != std::string::npos) continue;
                marks.push_back(m);
            }
            const UIK::Rect screen{0, 0, static_cast<float>(Pellix::Engine::Screen::Width()),
                                   static_cast<float>(Pellix::Engine::Screen::Height())};
            std::vector<std::pair<std::string, UIK::Rect>> covers{{"hand", UIK::RectOf(*Find("Menu/Tutorial/Highlight/Hand")).ScreenBounds()}};
            if (Shown("Menu/Tutorial/Highlight/Ring")) {
                covers.push_back({"ring", UIK::RectOf(*Find("Menu/Tutorial/Highlight/Ring")).ScreenBounds()});
            }
            if (Shown("Menu/Tutorial/Highlight/Caption")) {
                covers.push_back({"caption", UIK::RectOf(*Find("Menu/Tutorial/Highlight/Caption")).ScreenBounds()});
            }
            for (const auto& [name, box] : covers) {
                EXPECT_TRUE(box.x >= -0.5f && box.XMax() <= screen.width + 0.5f && box.y >= -0.5f && box.YMax() <= screen.height + 0.5f)
                    << "the " << name << " leaves the screen at frame " << frame;
                for (const Mark& m : marks) {
                    EXPECT_LE(OverlapArea(box, m.box), 0.5f) << "the " << name << " covers " << m.what << " at frame " << frame;
                }
            }
        }
    }
};

TEST_F(TutorialOverlayCoverTest, HandAndCaptionLeaveLabelsPricesTitlesAndPicturesVisible) {
    const std::pair<int, int> sizes[] = {{540, 960}, {720, 1280}, {1080, 2340}};
    for (const auto& [w, h] : sizes) {
        for (const Pellix::Localization::Languages language : Pellix::Localization::ALL_LANGUAGES) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + std::string(Pellix::Localization::LanguageName(language)));
            Pellix::Engine::Screen::SetSize(w, h);
            Restart();
            Rt().RegisterScene("Menu", Pellix::Scenes::BuildMenuScene);
            Store().ResetToDefault(); // each pass a new player: nothing bought yet
            Store().Save();
            Pellix::Localization::Localizator::Instance().SetLanguage(language);

            OpenOn(TutorialPhase::GameTutor, 0);
            Check("play, main menu", "Menu/MainMenu/PlayButton");
            Press("Menu/MainMenu/PlayButton");
            Check("play, location", "Menu/LocationMenu/PlayButton");

            OpenOn(TutorialPhase::BuyLocation, 480);
            Check("new places, main menu", "Menu/MainMenu/PlayButton");
            Press("Menu/MainMenu/PlayButton");
            Check("new places, the arrow", "Menu/LocationMenu/Window/RightArrow");
            Press("Menu/LocationMenu/Window/RightArrow");
            Check("new places, unlock", "Menu/LocationMenu/PlayButton", h * 9 < w * 17);
            Press("Menu/LocationMenu/PlayButton");
            ASSERT_EQ(Store().TutorPhase().Value(), TutorialPhase::BuyBoost);
            Check("boost, back", "Menu/LocationMenu/BackButton");
            Press("Menu/LocationMenu/BackButton");
            Check("boost, shop", "Menu/MainMenu/ShopButton");
            Press("Menu/MainMenu/ShopButton");
            Check("boost, buy", "Menu/ShopMenu/BuyButton");
        }
    }
}

} // namespace
