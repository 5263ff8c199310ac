/*
 * Picks the picture and haze for the front entry of the Background's stack and writes them to
 * RenderSettings with the scroll. Apply settles the two names and the alpha, Blend answers either
 * a shared picture or one mixed texture, and OnDisable withdraws picture and scroll. Blend keeps
 * its last mix with the names and alpha behind it, so an unchanged fade step costs no new mixing.
 */
#include "run/BackgroundPainter.h"

#include "platform/render/RenderSettings.h"
#include "run/Background.h"
#include "run/BackgroundArt.h"

#include <cmath>

namespace Pellix::Game {

using Engine::RenderSettings;

std::shared_ptr<Engine::Texture> BackgroundPainter::Blend(const std::string& top, const std::string& down, float alpha) {
    if (alpha >= 1.0f || top == down) return BackgroundArt::Texture(top);
    if (alpha <= 0.0f) return BackgroundArt::Texture(down);
    // The flow moves in steps of a tenth of a second: blend on the CPU only when it changed.
    if (blended && top == blendTop && down == blendDown && std::fabs(alpha - blendAlpha) < 1e-3f) return blended;
    const auto& a = BackgroundArt::Texture(top)->Pixels();
    const auto& b = BackgroundArt::Texture(down)->Pixels();
    const int w = BackgroundArt::Texture(top)->Width(), h = BackgroundArt::Texture(top)->Height();
    if (a.size() != b.size()) return BackgroundArt::Texture(top);
    std::vector<uint8_t> out(a.size());
    const int k = static_cast<int>(std::lround(alpha * 256.0f));
    // The weights add up to 256, so the shifted sum still fits a byte. With alpha 0.25, k is 64,
    // and bytes 200 and 100 give (12800 + 19200) >> 8 = 125.
    for (size_t i = 0; i < a.size(); ++i) out[i] = static_cast<uint8_t>((a[i] * k + b[i] * (256 - k)) >> 8);
    if (!blended) {
        blended = Engine::Texture::Create(w, h, std::move(out));
        blended->repeat = true;
    } else {
        blended->SetPixels(w, h, std::move(out));
    }
    blendTop = top;
    blendDown = down;
    blendAlpha = alpha;
    return blended;
}

void BackgroundPainter::Apply() {
    Background* bg = background.Get();
    if (!bg || bg->backgroundStack.empty()) return;
    const BackgroundsStack& tile = bg->backgroundStack.front();
    if (tile.top.texture.empty() && tile.down.texture.empty()) return; // before the first run
    // At least one name is set here. An empty one borrows the other, so Blend sees equal names and
    // skips the mixing.
    const std::string& top = tile.top.texture.empty() ? tile.down.texture : tile.top.texture;
    const std::string& down = tile.down.texture.empty() ? top : tile.down.texture;
    shown = Blend(top, down, tile.top.alpha);
    scroll = tileHeight > 0 ? (bg->containerPosition.y - bg->StartPos().y) / tileHeight : 0.0f;
    RenderSettings::background = shown;
    RenderSettings::backgroundScroll = scroll;
    // Blend treats an alpha outside 0 to 1 as the nearer end; the clamp keeps the haze in step
    // with it.
    const float a = tile.top.alpha < 0 ? 0.0f : (tile.top.alpha > 1 ? 1.0f : tile.top.alpha);
    RenderSettings::fogColor = Engine::Color::Lerp(BackgroundArt::HazeColor(down), BackgroundArt::HazeColor(top), a);
}

void BackgroundPainter::OnDisable() {
    // The picture belongs to this scene: another scene starts on the camera's own colour.
    if (RenderSettings::background == shown) RenderSettings::background.reset();
    RenderSettings::backgroundScroll = 0;
}

} // namespace Pellix::Game
