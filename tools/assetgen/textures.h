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
void addTga(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint);
void addJpeg(PictureJobs& jobs, const std::string& name, std::function<paint::Image()> paint);
// The same for a JPEG anywhere below the run folder (the splash).
void addPicture(PictureJobs& jobs, const std::string& file, std::function<paint::Image()> paint);

void addSkyJobs(PictureJobs& jobs);       // the six sky-box faces
void addGlowJobs(PictureJobs& jobs);      // light, lamp, sun, uni, flash, flash2, shadow, clouds
void addFireJobs(PictureJobs& jobs);      // m_flash, exp, flam, evilball
void addBannerJobs(PictureJobs& jobs);    // cross, go, well, menu, logo2
void addSplashJob(PictureJobs& jobs);     // splash.jpg
void addGuiJobs(PictureJobs& jobs);       // g_bk, g_dec, g_but, shp_bot
void addShopkeeperJob(PictureJobs& jobs); // shp_bot
void addIconJobs(PictureJobs& jobs);      // pow_0 ... pow_5, shd, spd, slm, mon, a_tel
void addFontJobs(PictureJobs& jobs);      // fonts/crystal/font.gif and font.ofi
void addConfigJob(PictureJobs& jobs);     // config.ini

} // namespace assetgen
