// The built-in player's answers to the run's result screens.
#pragma once

#include <functional>

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// Answers the screens that close a run as a player would, after reading each for a moment: takes
// the resurrect offer half of the times it is affordable, watches the score screen's rewarded
// advert some of the times and the skip-level advert now and then, presses OK on prize windows,
// Next after a win and Restart after a loss (but goes to the menus after four won levels or four
// endless runs in a row, or when the shop holds something the coins buy), and closes an advert once a player could (an
// interstitial after its countdown, a rewarded one once it has run to its end). Call it every
// frame while the run has ended; true when it pressed or closed something this frame. Clicks go
// by widget path ("Game/UI/ScoreMenu/RestartButton") through the host's input, as a script's do.
bool AnswerRunScreens(Engine::Scene& scene);
// The same, drawing its choices from random (values in [0, 1)): the bot's own source, so that a
// recorded session replays without the bot.
bool AnswerRunScreens(Engine::Scene& scene, const std::function<float()>& random);
// The same; with keepToEndless the endless score screen is always answered with Restart (a
// session opened on an endless run with --play keeps to that run).
bool AnswerRunScreens(Engine::Scene& scene, const std::function<float()>& random, bool keepToEndless);

// Forgets the levels won and endless runs played in a row (a new bot session, tests).
void ResetRunScreenAnswers();

} // namespace Pellix::Scenes
