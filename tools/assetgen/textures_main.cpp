// generate_textures: the sky, sprites, HUD and GUI pictures, icons, the bitmap
// font, the splash and the default settings file.
#include "assetgen.h"
#include "textures.h"

#include <cstdio>
#include <string_view>
#include <system_error>

namespace assetgen {

namespace {

bool save_picture(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && write_file(target, bytes);
}

} // namespace

void add_tga(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint) {
    jobs.push_back({"data/tex/" + name + ".tga", [paint](const std::filesystem::path& target) {
                        const paint::Image image = paint();
                        return image.width > 0 && save_picture(target, paint::encode_tga(image));
                    }});
}

void add_jpeg(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint) {
    add_picture(jobs, "data/tex/" + name + ".jpg", std::move(paint));
}

void add_picture(PictureJobs& jobs, const std::string& file, std::function<paint::Image()> paint) {
    jobs.push_back({file, [paint](const std::filesystem::path& target) {
                        const paint::Image image = paint();
                        return image.width > 0 && save_picture(target, paint::encode_jpeg(image));
                    }});
}

void add_config_job(PictureJobs& jobs) {
    // The game saves the player's settings and the level reached into this
    // file, so only a run folder without one gets the defaults.
    jobs.push_back({"config.ini", [](const std::filesystem::path& target) {
                        std::error_code error;
                        if (std::filesystem::exists(target, error)) return true;
                        // 800 x 600, vertical sync and music on, no frame counter,
                        // no level reached.
                        constexpr std::string_view defaults = "[Prefs]\n"
                                                              "Screen=1\n"
                                                              "Resolution=0\n"
                                                              "Vsync=1\n"
                                                              "Music=1\n"
                                                              "\n"
                                                              "[Other]\n"
                                                              "Show FPS=0\n"
                                                              "Blur=0\n"
                                                              "Boost=0\n";
                        return write_file(target, {defaults.begin(), defaults.end()});
                    }});
}

bool generate_textures(const std::filesystem::path& out) {
    PictureJobs jobs;
    add_sky_jobs(jobs);
    add_glow_jobs(jobs);
    add_fire_jobs(jobs);
    add_banner_jobs(jobs);
    add_splash_job(jobs);
    add_gui_jobs(jobs);
    add_icon_jobs(jobs);
    add_font_jobs(jobs);
    add_config_job(jobs);
    add_manual_jobs(jobs);

    // Each job writes only its own file.
    std::vector<char> done(jobs.size());
    parallel_for(jobs.size(), [&](size_t i) { done[i] = jobs[i].write(out / jobs[i].file); });
    bool ok = true;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (done[i]) continue;
        std::fprintf(stderr, "assetgen: could not make %s\n", jobs[i].file.c_str());
        ok = false;
    }
    return ok;
}

} // namespace assetgen
