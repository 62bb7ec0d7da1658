// generate_models: every static and animated model of the game with its skin.
#include "assetgen.h"
#include "models_output.h"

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
    parallel_for(jobs.size(), [&](size_t i) { jobs[i].build(output); });
    return output.finish();
}
