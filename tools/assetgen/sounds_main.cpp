// generate_sounds: renders every recipe, masters it and writes data/snd/<name>.wav.
#include "assetgen.h"
#include "synth_fx.h"
#include "synth_sounds.h"
#include "synth_wav.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

namespace {

// Leaves a little headroom under full scale, so the rounding to 16 bits and the
// resampler in the engine never clip.
constexpr float kCeilingDb = -1.5f;

void master(Buffer& x, const SoundRecipe& recipe, int rate) {
    if (recipe.loops) {
        // Anything that varies along the buffer (a high-pass's start-up, a limiter's
        // gain) would break the seam, so loops only get a constant offset and gain.
        double mean = 0.0;
        for (float v : x) mean += v;
        mean /= std::max<size_t>(1, x.size());
        for (float& v : x) v -= static_cast<float>(mean);
        float peak = 0.0f;
        for (float v : x) peak = std::max(peak, std::abs(v));
        const float loud = db_to_gain(recipe.loudness_db - peak_rms_db(x, rate));
        const float gain = std::min(loud, db_to_gain(kCeilingDb) / std::max(peak, 1e-9f));
        for (float& v : x) v *= gain;
        return;
    }
    remove_dc(x, rate);
    match_loudness(x, rate, recipe.loudness_db);
    limit(x, rate, kCeilingDb);
    fade_in(x, samples_for(0.001, rate));
    trim_tail(x, rate, -66.0f, 0.03);
}

bool make_sound(const SoundRecipe& recipe, const std::filesystem::path& folder) {
    Buffer x = recipe.make(kSoundRate);
    master(x, recipe, kSoundRate);
    return assetgen::write_file(folder / (std::string(recipe.name) + ".wav"),
                                encode_wav(x, kSoundRate));
}

} // namespace

} // namespace synth

bool assetgen::generate_sounds(const std::filesystem::path& out) {
    using namespace synth;
    const std::filesystem::path folder = out / "data" / "snd";
    std::vector<const SoundRecipe*> all;
    for (auto group : {weapon_sounds(), creature_sounds(), world_sounds(), gui_sounds()})
        for (const SoundRecipe& r : group) all.push_back(&r);
    // Each sound has its own seeds, so rendering them side by side changes no byte.
    std::vector<char> made(all.size());
    parallel_for(all.size(), [&](size_t i) { made[i] = make_sound(*all[i], folder); });
    return std::all_of(made.begin(), made.end(), [](char ok) { return ok; });
}
