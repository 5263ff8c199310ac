// The work the first frame used to wait for: painting one location's background picture and
// synthesising the game's sounds (now deferred: made when first played aloud). Measured alone so
// that start-up changes show without the noise of a whole process start.
#include "app/SoundBank.h"
#include "app/SoundLibrary.h"
#include "platform/core/Log.h"
#include "run/BackgroundArt.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Pellix;

namespace {

void BM_PaintBackground(benchmark::State& state) {
    const std::string& name = Game::BackgroundArt::Names()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        Engine::Picture picture = Game::BackgroundArt::Draw(name);
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_PaintBackground)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every clip of "Configs/Sounds" synthesised, as start-up did before clips were deferred.
void BM_SynthesiseAllSounds(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const Global::SoundLibrary library = Global::SoundLibrary::Load();
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& [name, clip] : library.Clips()) {
            const auto built = Global::SoundBank::Build(name, clip->Length());
            if (built) samples += built->samples.size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["clips"] = static_cast<double>(library.Clips().size());
    state.counters["samples"] = static_cast<double>(samples);
    Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
