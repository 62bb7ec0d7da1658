// generate_models: every static and animated model of the game with its skin.
#include "assetgen.h"
#include "models_output.h"

#include <algorithm>
#include <atomic>
#include <thread>

bool assetgen::generate_models(const std::filesystem::path& out) {
    models::Output output(out);
    std::vector<models::Job> jobs;
    for (auto list :
         {models::level_jobs, models::marker_jobs, models::pickup_jobs, models::debris_jobs,
          models::prop_jobs, models::machine_jobs, models::jinn_jobs, models::enemy_jobs}) {
        const auto more = list();
        jobs.insert(jobs.end(), more.begin(), more.end());
    }
    // Jobs share nothing but the output, so any order gives the same files.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].build(output);
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return output.finish();
}
