// assetgen --preview DIR [--run RUNDIR]: contact sheets of every texture and
// every model of the run folder, drawn headless through the engine and the 3D
// library the way the game draws them: lit by a light above the eye, textured
// by the model's name, sphere-mapped where the game sphere-maps.
#include "preview.h"
#include "assetgen.h"
#include "models_paint.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "navro3d.h"
#include "navro_test.h"

namespace preview {
namespace fs = std::filesystem;

namespace {

constexpr int kLabel = 22;
constexpr int kColumns = 6;

// Static models the game draws with sphere mapping (chrome).
bool sphere_mapped(const std::string& name) {
    return name == "gen1" || name == "glass1" || name == "border1" || name == "gen2" ||
           name == "alien1";
}

// A folder that is missing or can't be opened gives an empty list instead of an exception. Names
// are sorted because directory order is unspecified, and the extension must match in case as well.
std::vector<std::string> names_in(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Needs an open GL context, as the textures are loaded here too. Meshes are keyed by file name
// without the last extension, so jinn.attack.fam is stored as "jinn.attack"; a mesh whose pointer
// is still null after loading is left out.
Library load_library(const fs::path& run) {
    Library lib;
    for (const std::string& name : names_in(run / "data/sm", ".sm")) {
        TStaticMesh* mesh = nullptr;
        SMesh_LoadFromFile((run / "data/sm" / (name + ".sm")).c_str(), &mesh);
        if (mesh) lib.statics[name] = mesh;
    }
    for (const std::string& name : names_in(run / "data/fam", ".fam")) {
        TFFAnimMesh* mesh = nullptr;
        FFAMesh_LoadFromFile((run / "data/fam" / (name + ".fam")).c_str(), &mesh);
        if (mesh) lib.animated[name] = mesh;
    }
    // TGA before JPEG, so a TGA wins a shared name, as in the game.
    for (const char* extension : {".tga", ".jpg"})
        for (const std::string& name : names_in(run / "data/tex", extension)) {
            if (lib.textures.count(name)) continue;
            const int32_t flags = name == "flash2" || name == "shadow" ? 258 : 1025;
            const fs::path file = run / "data/tex" / (name + extension);
            lib.textures[name] = Tex_LoadFromFile(file.c_str(), -1, flags);
            lib.textureFiles[name] = file.filename().string();
        }
    return lib;
}

// Cuts the name at its first dot, so "enemy3.walk" and "enemy3.top" both find the texture
// "enemy3". Returns nullptr when no texture has that name.
TTexture* texture_of(const Library& lib, const std::string& name) {
    const size_t dot = name.find('.');
    const std::string base = dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
    const auto found = lib.textures.find(base);
    return found != lib.textures.end() ? found->second : nullptr;
}

void sphere_mapping(bool on) {
    if (on) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        // Turning the mapping off also puts back GL_EYE_LINEAR, which is GL's default mode.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    }
}

// The surface is made as large as one sheet cell, so a cell can be read back from the corner at 0,
// 0 without scaling. The screen is changed only when the size differs, but the viewport is set
// each time.
void use_surface(int w, int h) {
    const VX_TOptions* options = VX_GetOptions();
    if (options->Width != w || options->Height != h) VX_ChangeScreenOptions(w, h, 32, 0, 0, 0);
    glViewport(0, 0, w, h);
}

// Starts a fresh 3D picture: it clears colour and depth, then sets projection, light and camera.
// Call it before the draw functions, which only add to what is there.
void begin_view(TCamera3D& camera, float fov, float farClip) {
    glClearColor(0.05f, 0.06f, 0.10f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ZBuffer_SetDepth(0.05f, farClip);
    Set3DMode(fov);
    // The game's light: 10 above the eye, placed before the camera.
    Light_SetPosition(1, 0, 10, 0, 1);
    Cam3D_Set(&camera);
}

// Draws nothing when the library has no mesh of this name, which leaves an empty but labelled cell
// on a sheet.
void draw_static(const Library& lib, const std::string& name, float x, float z, float angle) {
    const auto found = lib.statics.find(name);
    if (found == lib.statics.end()) return;
    // Stains are always placed blended by the game; everything else opaque.
    const bool blended = name == "blood1";
    // A blended stain is still tested against depth but doesn't write it, so it can't hide what is
    // drawn later.
    if (blended) glDepthMask(GL_FALSE);
    Obj_Begin(OBJ_TEXTURE | OBJ_LIGHTING | (blended ? OBJ_BLEND : 0));
    Obj_SetColor(0xFFFFFF, blended ? 255 : 128);
    Obj_Move(x, 0, z);
    Obj_RotateY(angle);
    if (sphere_mapped(name)) sphere_mapping(true);
    Obj_BindTexture(texture_of(lib, name));
    SMesh_Draw(found->second);
    Obj_End();
    sphere_mapping(false);
    // glClear obeys the depth mask, so leaving it off would stop the next begin_view from clearing
    // the depth buffer.
    glDepthMask(GL_TRUE);
}

// Draws the two halves of a figure at the same spot with separate headings. Either half may be
// missing, and the other is still drawn.
void draw_figure(const Library& lib, const std::string& lower, const std::string& upper, int frame,
                 float x, float z, float legsYaw, float bodyYaw) {
    Obj_Begin(OBJ_TEXTURE | OBJ_LIGHTING);
    Obj_SetColor(0xFFFFFF, 128);
    Obj_Move(x, 0, z);
    sphere_mapping(true);
    // Bound once for both halves, so the upper one wears the texture found under the lower one's
    // name.
    Obj_BindTexture(texture_of(lib, lower));
    const auto legs = lib.animated.find(lower), top = lib.animated.find(upper);
    Obj_RotateY(legsYaw);
    if (legs != lib.animated.end()) FFAMesh_Draw(legs->second, frame);
    // The legs' turn is undone first, so the two angles don't add up: with legs at 30 and body at
    // 90, the upper half stands at 90, not 120.
    Obj_RotateY(-legsYaw);
    Obj_RotateY(bodyYaw);
    if (top != lib.animated.end()) FFAMesh_Draw(top->second, frame);
    Obj_End();
    sphere_mapping(false);
}

namespace {

// Lowest and highest corner of a mesh over all its frames.
void bounds(const TVector3* v, int32_t n, TVector3& lo, TVector3& hi) {
    // Grows the caller's box in place, so several frames or parts can be gathered by repeated
    // calls. The caller starts with lo at 1e9 and hi at -1e9, which any real vertex replaces.
    for (int32_t i = 0; i < n; ++i) {
        lo = {std::min(lo.X, v[i].X), std::min(lo.Y, v[i].Y), std::min(lo.Z, v[i].Z)};
        hi = {std::max(hi.X, v[i].X), std::max(hi.Y, v[i].Y), std::max(hi.Z, v[i].Z)};
    }
}

// A camera in front of and to the right of the model (figures face +X), a
// little above it, far enough for the whole box to fit.
TCamera3D framing(TVector3 lo, TVector3 hi, float fov) {
    const TVector3 c{(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, (lo.Z + hi.Z) / 2};
    // Half the box diagonal is the radius of a sphere around the box, whatever side it is seen
    // from. The floor of 0.3 keeps the camera off a tiny or empty model.
    const float r = std::max(0.3f, 0.5f * std::sqrt((hi.X - lo.X) * (hi.X - lo.X) +
                                                    (hi.Y - lo.Y) * (hi.Y - lo.Y) +
                                                    (hi.Z - lo.Z) * (hi.Z - lo.Z)));
    // Dividing by 360 turns the full angle in degrees into half of it in radians. The sphere just
    // fits the view at r / sin(fov / 2), and 5% is added as a margin: at 40 degrees the distance
    // is about 3.07 r.
    const float d = r / std::sin(fov * 3.14159f / 360) * 1.05f;
    // These form a direction of length about 1, so d stays the true distance; scaling them would
    // change how large models appear.
    const float dx = 0.62f, dy = 0.42f, dz = 0.66f;
    TCamera3D cam{};
    cam.View = c;
    cam.Pos = {c.X + dx * d, c.Y + dy * d, c.Z + dz * d};
    return cam;
}

// Copies the finished picture into the sheet at cx, cy and writes its label below, so it must run
// before the next cell is drawn. At size 128 a label of 20 letters gets a height of about 7.1,
// while short ones stay at 12.
void read_cell(brush::Image& sheet, int size, int cx, int cy, const std::string& label) {
    // Long names must fit their cell: 7 rows a glyph, 6 columns from one to the next.
    const float letters =
        std::min(12.0f, float(size) * 7 / 6 / float(std::max<size_t>(label.size(), 1)) * 0.95f);
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    VXT_ReadPixels(0, 0, size, size, rgba.data());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The alpha that was read is ignored and the cell made opaque, so blending leaves no
            // holes in the PNG.
            const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            sheet.at(cx + x, cy + y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        }
    brush::rect(sheet, float(cx), float(cy + size), float(cx + size), float(cy + size + kLabel),
                brush::rgb(0x101218));
    brush::text(sheet, upper(label), float(cx + size / 2), float(cy + size + kLabel / 2), letters,
                brush::rgb(0xD8DCE8));
}

// A grid of cells, each with a label strip below. Rows are rounded up, so 13 cells in 6 columns
// take 3 rows, and an empty sheet still has one.
struct Sheet {
    brush::Image img;
    int size, columns;
    Sheet(int count, int cellSize, int cols)
        : img(cellSize * cols, (cellSize + kLabel) * std::max(1, (count + cols - 1) / cols),
              brush::rgb(0x101218)),
          size(cellSize), columns(cols) {}
    // Cells fill row by row: with 6 columns of size 256, cell 7 lands in column 1 of row 1, at x
    // 256 and y 278.
    void cell(int i, const std::string& label) {
        read_cell(img, size, (i % columns) * size, (i / columns) * (size + kLabel), label);
    }
};

// An empty encoding counts as a failure, just like a failed write; the result travels up through
// the sheet functions to render_preview.
bool save_png(const fs::path& file, const brush::Image& img) {
    const std::vector<uint8_t> bytes = brush::encode_png(img);
    if (bytes.empty() || !assetgen::write_file(file, bytes)) return false;
    std::printf("wrote %s\n", file.c_str());
    return true;
}

bool static_sheet(const Library& lib, const std::vector<std::string>& names, int size,
                  const fs::path& file) {
    use_surface(size, size);
    Sheet sheet(int(names.size()), size, kColumns);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto found = lib.statics.find(names[i]);
        TVector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        if (found != lib.statics.end())
            bounds(found->second->Vertices, found->second->VertexCount, lo, hi);
        // The box is still inside out when no vertex was seen, so it collapses to the origin and
        // framing gets sensible numbers.
        if (lo.X > hi.X) lo = hi = {0, 0, 0};
        TCamera3D cam = framing(lo, hi, 40);
        begin_view(cam, 40, 1000);
        draw_static(lib, names[i], 0, 0, 0);
        sheet.cell(int(i), names[i]);
    }
    return save_png(file, sheet.img);
}

// Each figure at four frames of its cycle: lower and upper half together.
bool figure_sheet(const Library& lib, int size, const fs::path& file) {
    std::vector<std::pair<std::string, std::string>> figures = {{"jinn.attack", "jinn.storm"}};
    for (int k = 1; k <= 6; ++k)
        figures.push_back(
            {"enemy" + std::to_string(k) + ".walk", "enemy" + std::to_string(k) + ".top"});
    use_surface(size, size);
    // Four columns for four frames, so each figure fills one row.
    Sheet sheet(int(figures.size()) * 4, size, 4);
    int cell = 0;
    for (const auto& [lower, upper] : figures) {
        const auto legs = lib.animated.find(lower), top = lib.animated.find(upper);
        TVector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        int frames = 1;
        for (const auto& part : {legs, top})
            if (part != lib.animated.end()) {
                frames = std::max(frames, part->second->FrameCount);
                // The box covers all frames of both halves, which keeps the camera the same across
                // the row and makes movement comparable.
                for (int f = 0; f < part->second->FrameCount; ++f)
                    bounds(part->second->Vertices[f], part->second->VertexCount, lo, hi);
            }
        if (lo.X > hi.X) lo = hi = {0, 0, 0};
        for (int q = 0; q < 4; ++q) {
            // Spreads the four samples evenly over the longer half's cycle: 10 frames give 0, 2, 5
            // and 7.
            const int frame = frames * q / 4;
            TCamera3D cam = framing(lo, hi, 40);
            begin_view(cam, 40, 1000);
            draw_figure(lib, lower, upper, frame, 0, 0, 0, 0);
            sheet.cell(cell++, lower.substr(0, lower.find('.')) + " " + std::to_string(frame));
        }
    }
    return save_png(file, sheet.img);
}

// The hero and the boss close up, from four sides, standing.
bool portrait_sheet(const Library& lib, int size, const fs::path& file) {
    use_surface(size, size);
    const std::pair<std::string, std::string> figures[] = {{"jinn.attack", "jinn.storm"},
                                                           {"enemy6.walk", "enemy6.top"}};
    // Two figures from four sides make the 8 cells.
    Sheet sheet(8, size, 4);
    int cell = 0;
    for (const auto& [lower, upper] : figures) {
        TVector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        // Only frame 0 is measured, as it is the only one drawn here; this frames the figure
        // tighter than its whole cycle would.
        for (const std::string& part : {lower, upper}) {
            const auto found = lib.animated.find(part);
            if (found != lib.animated.end())
                bounds(found->second->Vertices[0], found->second->VertexCount, lo, hi);
        }
        if (lo.X > hi.X) lo = hi = {0, 0, 0};
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            TCamera3D cam = framing(lo, hi, 30);
            begin_view(cam, 30, 1000);
            // The camera looks from about 45 degrees between X and Z, so the same offset on the
            // quarter turns shows the figure from front, back and both sides instead of from its
            // corners.
            draw_figure(lib, lower, upper, 0, 0, 0, yaw - 45, yaw - 45);
            sheet.cell(cell++, lower.substr(0, lower.find('.')));
        }
    }
    return save_png(file, sheet.img);
}

bool texture_sheet(const Library& lib, int size, const fs::path& file) {
    use_surface(size, size);
    Sheet sheet(int(lib.textures.size()), size, 8);
    int i = 0;
    for (const auto& [name, tex] : lib.textures) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Set2DMode();
        // A checkerboard shows what alpha leaves out.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                Pr2D_Rect(x * size / 8, y * size / 8, size / 8, size / 8,
                          (x + y) % 2 ? 0x505050 : 0x303030, 255, 1);
        FX_SetBlendMode(0);
        SSprite_Draw(tex, 0, 0, size, size, 255, 0, 1);
        // The label is the file name with its extension, which shows whether the TGA or the JPEG
        // was taken. load_library fills both maps under the same key, so at() finds an entry for
        // each texture.
        sheet.cell(i++, lib.textureFiles.at(name));
    }
    return save_png(file, sheet.img);
}

} // namespace

// Saves what is on the current surface, with alpha forced to 1. Call it after drawing and before
// the next clear, with a size that fits the surface.
bool write_png(const fs::path& file, int w, int h) {
    brush::Image img(w, h);
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    VXT_ReadPixels(0, 0, w, h, rgba.data());
    for (size_t i = 0; i < img.px.size(); ++i)
        img.px[i] = {rgba[i * 4] / 255.0f, rgba[i * 4 + 1] / 255.0f, rgba[i * 4 + 2] / 255.0f, 1};
    return save_png(file, img);
}

// Level pieces on their own sheet, everything else static on another.
const std::vector<std::string> kLevelPieces = {
    "floor1",        "floor2",    "wall1",         "door1",    "dooropen1", "walllift1",
    "wallliftopen1", "walllift2", "wallliftopen2", "glass1",   "up1",       "up2",
    "down1",         "roof1",     "roof2",         "rooflamp", "border1"};

} // namespace preview

bool assetgen::render_preview(const std::filesystem::path& run,
                              const std::filesystem::path& sheets) {
    constexpr int kSize = 256;
    // The context has to exist before anything else here, since loading textures and drawing both
    // depend on it.
    if (!VXT_Open(kSize, kSize)) {
        std::fprintf(stderr, "assetgen: no headless GL context for the preview\n");
        return false;
    }
    VX3D_Init();
    FX_SetBlendMode(0); // the game's normal blending: source alpha over the scene
    Light_Enable(1);
    Light_SetAttenuation(1, 2, 0.0f);
    const preview::Library lib = preview::load_library(run);
    // All three kinds must be present; if one is empty, no sheet is written and the context is
    // closed before returning.
    if (lib.statics.empty() || lib.animated.empty() || lib.textures.empty()) {
        std::fprintf(stderr,
                     "assetgen: %s has no generated data to preview (run assetgen --out first)\n",
                     run.c_str());
        VXT_Close();
        return false;
    }
    // Level pieces keep the order of kLevelPieces, and those without a mesh are dropped. All other
    // static meshes go to the second list, so each mesh appears on exactly one sheet.
    std::vector<std::string> level, objects;
    for (const std::string& name : preview::kLevelPieces)
        if (lib.statics.count(name)) level.push_back(name);
    for (const auto& [name, mesh] : lib.statics)
        if (!std::count(level.begin(), level.end(), name)) objects.push_back(name);
    bool ok = preview::static_sheet(lib, level, kSize, sheets / "models_level.png");
    // The call stands before "&& ok" so that it runs even after a failure; the other way round,
    // one failed sheet would skip all later ones.
    ok = preview::static_sheet(lib, objects, kSize, sheets / "models_objects.png") && ok;
    ok = preview::figure_sheet(lib, kSize, sheets / "models_figures.png") && ok;
    ok = preview::portrait_sheet(lib, 384, sheets / "models_portraits.png") && ok;
    ok = preview::texture_sheet(lib, 128, sheets / "textures.png") && ok;
    ok = preview::render_scene(lib, sheets / "scene.png", sheets / "scene_player.png") && ok;
    VXT_Close();
    return ok;
}
