/*
 * Runs the game module under the browser host or the general one and returns its exit code.
 */
#include "GameModule.h"

#if defined(__EMSCRIPTEN__) && !defined(PELLIX_HOST_LOOP)
#include "platform/host/WebHost.h"

int main(int argc, char** argv) { return Pellix::Engine::RunInBrowser(argc, argv, Pellix::MakeGameModule()); }
#else
int main(int argc, char** argv) { return Pellix::Engine::Host::Run(argc, argv, Pellix::MakeGameModule()); }
#endif
