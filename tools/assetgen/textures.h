// The picture generator's jobs: every file it writes is one job, painted and
// saved on its own, so the jobs can run side by side in any order.
#pragma once

#include "paint_image.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct PictureJob {
    std::string file; // path below the run folder
    std::function<bool(const std::filesystem::path& target)> write;
};
using PictureJobs = std::vector<PictureJob>;

// A job that paints `paint()` and saves it as data/tex/<name>.tga or .jpg. A
// painter returns an empty picture when it cannot paint (a font is missing).
void add_tga(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint);
void add_jpeg(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint);
// The same for a JPEG anywhere below the run folder (the splash).
void add_picture(PictureJobs& jobs, const std::string& file, std::function<paint::Image()> paint);

void add_sky_jobs(PictureJobs& jobs);       // the six sky-box faces
void add_glow_jobs(PictureJobs& jobs);      // light, lamp, sun, uni, flash, flash2, shadow, clouds
void add_fire_jobs(PictureJobs& jobs);      // m_flash, exp, flam, evilball
void add_banner_jobs(PictureJobs& jobs);    // cross, go, well, menu, logo2
void add_splash_job(PictureJobs& jobs);     // splash.jpg
void add_gui_jobs(PictureJobs& jobs);       // g_bk, g_dec, g_but, shp_bot
void add_shopkeeper_job(PictureJobs& jobs); // shp_bot
void add_icon_jobs(PictureJobs& jobs);      // pow_0 ... pow_5, shd, spd, slm, mon, a_tel
void add_font_jobs(PictureJobs& jobs);      // fonts/crystal/font.gif and font.ofi
void add_config_job(PictureJobs& jobs);     // config.ini
void add_manual_jobs(PictureJobs& jobs);    // manual.html and website.url, the logo's link

} // namespace assetgen
