// The run's background pictures, generated when a location is first shown: a sky that lightens towards each horizon
// and bands of silhouettes in misty layers (Forest: hills, oaks and pines; Stones: cliffs,
// boulders and standing stones; Castle: walls, towers and battlements at dusk; Tutorial: soft
// hills). Every picture wraps vertically, so it tiles seamlessly as it scrolls.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Picture.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellix::Game::BackgroundArt {

constexpr int TILE_WIDTH = 360;  // pixels; the renderer stretches the picture over the screen width
constexpr int TILE_HEIGHT = 640; // pixels; one tile is one portrait screen

// The picture names the location table uses: "Backgrounds/Forest", "Backgrounds/Stones",
// "Backgrounds/Castle", "Backgrounds/Tutorial".
const std::vector<std::string>& Names();

// Draws a background (width x height pixels). Row 0 continues row height-1, so the picture
// repeats vertically without a seam. An unknown name gives a plain sky and a log line. Any thread.
// `threads` painters share the rows (0: up to four, as the machine has cores); the bytes are the
// same for any number.
Engine::Picture Draw(const std::string& name, int width = TILE_WIDTH, int height = TILE_HEIGHT, int threads = 0);

// The picture as a repeating texture, drawn once and shared; an unknown name answers the plain
// sky (logged once). Main thread.
std::shared_ptr<Engine::Texture> Texture(const std::string& name);

// The haze colour of a background: what far surfaces fade into so they meet its sky.
Engine::Color HazeColor(const std::string& name);

} // namespace Pellix::Game::BackgroundArt
