// The local ad service's advert on screen: a full-screen card over every canvas of every scene,
// drawn with the interface toolkit. It shows the kind of advert, its countdown and a close
// button, blocks every touch below it, takes every key from the game (Escape acts as the close
// button),
// and pauses the game (time scale 0) while it is up, restoring the time scale it found.
//
// Objects, in the scene that survives loads (script paths):
//   Advert              canvas (sort order SORTING_ORDER), enabled only while an advert is up
//   Advert/Blocker      the dimmed full-screen backdrop that takes every touch
//   Advert/Card         the card: Band/Title, Kind, Creative (the test advert and its
//                       countdown), Hint
//   Advert/CloseButton  the close button (not interactable while the advert cannot be closed)
//
// Everything follows the service: the card appears inside AdService's Show and goes inside
// CloseShowing (the service's screen listener), and the countdown is read after every Update of
// the frame, so the overlay behaves the same whatever order components run in. Main thread.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include "platform/services/AdService.h"

#include <functional>
#include <optional>
#include <string>

namespace Pellix::Engine {

namespace UI {
class Button;
class Canvas;
class Image;
class Text;
} // namespace UI

class AdOverlay final : public Component {
public:
    static constexpr const char* OBJECT_NAME = "Advert";
    // Above every scene canvas (the game's own windows use orders up to the hundreds).
    static constexpr int SORTING_ORDER = 32000;

    // The texts of the card by id, asked each time an advert appears (the language may have
    // changed); an empty answer keeps the English text (DefaultText). Ids: "ad_card_title",
    // "ad_card_interstitial", "ad_card_rewarded", "ad_card_close", "ad_card_wait" ({0}: whole
    // seconds until it can close), "ad_card_reward", "ad_card_earned", "ad_card_creative" (the
    // advert itself, in the middle of the card).
    using TextSource = std::function<std::string(const std::string& id)>;

    // Builds the "Advert" object in the scene that survives loads (replacing one left by an
    // earlier service) and binds it to the service, which must outlive it or call Unbind first.
    static AdOverlay* Create(AdService& service, TextSource texts = {});

    // Leaves the service: a card on screen goes (time scale restored, Escape handed back).
    void Unbind();
    bool Shown() const { return shown; }
    // The advert on screen (kind, seconds left, closable, reward earned), for a bot that closes
    // it as a player would; none when no advert is up.
    std::optional<AdScreenState> State() const;
    // Whether an advert is on screen now (the overlay of the scene that survives loads).
    static bool AnyShowing();
    // The English text of an id (see TextSource); the empty text for an unknown id.
    static std::string DefaultText(const std::string& id);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void OnScreen(bool onScreen);
    void Refresh();
    void Close();
    std::string TextOf(const std::string& id) const;

    AdService* service = nullptr;
    TextSource texts;
    bool shown = false;
    float savedTimeScale = 1;
    int shownSeconds = -1; // the whole seconds on the countdown text, -1: not yet written
    bool shownClosable = false;
    bool shownEarned = false;
    Weak<UI::Canvas> canvas;
    Weak<UI::Text> title, kind, countdown, hint, closeLabel, creativeLabel;
    Weak<UI::Button> closeButton;
    Weak<UI::Image> tick;
    Connection closeClicked;
};

} // namespace Pellix::Engine
