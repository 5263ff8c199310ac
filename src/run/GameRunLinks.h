#pragma once

namespace Pellix::Game {

// Installs the game's run link (character/RunLink.h) and run context (content/RunContext.h): the
// views through which the character, the obstacles, the platform content and the special platforms
// reach the run. Both read the live run controller (GameHandler::Instance()) at every call and
// answer "nothing" while there is none, so they are installed once, for the process, when the first
// run controller is built, whatever the order in which components start. Main thread only.
void InstallGameRunLinks();

} // namespace Pellix::Game
