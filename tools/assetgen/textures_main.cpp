// generate_textures: the sky, sprites, HUD and GUI pictures, icons, the bitmap
// font, the splash and the default settings file.
#include "assetgen.h"
#include "textures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <thread>

namespace assetgen {

namespace {

bool makeParent(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

} // namespace

void addTga(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint) {
    jobs.push_back({"data/tex/" + name + ".tga", [paint](const std::filesystem::path& target) {
                        const paint::Image image = paint();
                        return image.width > 0 && makeParent(target) &&
                               paint::writeTga(target, image);
                    }});
}

void addJpeg(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint) {
    addPicture(jobs, "data/tex/" + name + ".jpg", std::move(paint));
}

void addPicture(PictureJobs& jobs, const std::string& file, std::function<paint::Image()> paint) {
    jobs.push_back({file, [paint](const std::filesystem::path& target) {
                        const paint::Image image = paint();
                        return image.width > 0 && makeParent(target) &&
                               paint::writeJpeg(target, image);
                    }});
}

void addConfigJob(PictureJobs& jobs) {
    // 800 x 600, vertical sync and music on, no frame counter, no level reached.
    jobs.push_back({"config.ini", [](const std::filesystem::path& target) {
                        if (!makeParent(target)) return false;
                        std::ofstream file(target, std::ios::binary | std::ios::trunc);
                        file << "[Prefs]\n"
                                "Screen=1\n"
                                "Resolution=0\n"
                                "Vsync=1\n"
                                "Music=1\n"
                                "\n"
                                "[Other]\n"
                                "Show FPS=0\n"
                                "Blur=0\n"
                                "Boost=0\n";
                        file.close();
                        return bool(file);
                    }});
}

bool generate_textures(const std::filesystem::path& out) {
    PictureJobs jobs;
    addSkyJobs(jobs);
    addGlowJobs(jobs);
    addFireJobs(jobs);
    addBannerJobs(jobs);
    addSplashJob(jobs);
    addGuiJobs(jobs);
    addIconJobs(jobs);
    addFontJobs(jobs);
    addConfigJob(jobs);

    // Jobs are taken in list order by whichever worker is free; each writes only
    // its own file, so the bytes never depend on the timing.
    std::atomic<size_t> nextJob{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            if (!jobs[i].write(out / jobs[i].file)) {
                std::fprintf(stderr, "assetgen: could not write %s\n", jobs[i].file.c_str());
                ok = false;
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(worker);
    for (std::thread& thread : workers) thread.join();
    return ok;
}

} // namespace assetgen
