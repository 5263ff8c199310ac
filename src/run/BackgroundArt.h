// The run's background pictures, generated when a location is first shown: the ground far below
// the bridge seen from above, faded a little by the air between (Forest: pine and oak canopy,
// clearings and a stream; Stones: a stony riverbed between cliff edges, boulders and a ring of
// standing stones; Castle: roofs, towers, walled courtyards and a moat at dusk; Tutorial: a calm
// meadow with paths). No picture has a horizon, and every one wraps vertically, so it looks right
// at any scroll offset.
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
// repeats vertically without a seam. An unknown name gives a plain ground and a log line. Any thread.
// `threads` painters share the rows (0: up to four, as the machine has cores); the bytes are the
// same for any number.
Engine::Picture Draw(const std::string& name, int width = TILE_WIDTH, int height = TILE_HEIGHT, int threads = 0);

// The picture as a repeating texture, drawn once and shared; an unknown name answers the plain
// ground (logged once). Main thread.
std::shared_ptr<Engine::Texture> Texture(const std::string& name);

// The haze colour of a background: what far surfaces fade into, the air over its ground.
Engine::Color HazeColor(const std::string& name);

} // namespace Pellix::Game::BackgroundArt
