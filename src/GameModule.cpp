// Registers the game's scenes with the engine (filled in as scenes land).
