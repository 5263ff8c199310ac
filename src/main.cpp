#include "GameModule.h"

int main(int argc, char** argv) { return Pellix::Engine::Host::Run(argc, argv, Pellix::MakeGameModule()); }
