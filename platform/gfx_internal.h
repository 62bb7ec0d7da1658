// What the graphics modules (texture.cpp, state2d.cpp, draw2d.cpp, font.cpp, console.cpp)
// share.
// Each group is owned by the module named above it.
#pragma once

#include "navro.h"

#include <GL/gl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace nv::gfx {

// ---- texture.cpp ------------------------------------------------------------
// Gives the decoder's pixel buffer back to it.
struct FreeDecoded {
    void operator()(uint8_t* pixels) const;
};
// An image decoded to 8-bit RGBA, rows from the top, kept in the decoder's own
// buffer so that a load copies the pixels only once, into the GL layout.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint8_t[], FreeDecoded> rgba; // width * height * 4 bytes, or none
    size_t bytes() const { return rgba ? size_t(width) * size_t(height) * 4 : 0; }
};
// Decodes a TGA, JPEG, PNG or GIF file; on failure sets why and returns false.
bool decode_image(const char* file, Image& image, std::string& why);
// An image in the GL layout: padded to powers of two, its bottom row first, and
// for TEX_MIPMAP every mipmap level after level 0 down to 1 x 1.
struct GlImage {
    int32_t width = 1, height = 1;    // the image's own size
    int32_t paddedW = 1, paddedH = 1; // level 0's size
    int32_t levels = 1;
    std::vector<uint8_t> texels; // the levels one after the other, RGBA
};
// An empty image gives the 1 x 1 white texture.
GlImage to_gl_image(const Image& image, int32_t flags);
// Uploads an image into a new record of the texture table (padded to powers of
// two), its bottom row at t = 0 and its top row at t = V. An empty image gives
// the 1 x 1 white texture.
TTexture* create_texture(const Image& image, int32_t flags);
TTexture* create_texture(const GlImage& image, int32_t flags);
// A texture file made ready for upload: the work of Tex_LoadFromFile that needs
// no GL, so it may run on any thread. keyColor is already masked to 24 bits.
struct PreparedTexture {
    bool decoded = false;
    std::string why; // when not decoded
    GlImage image;   // the white texture when not decoded
};
PreparedTexture prepare_texture(const char* file, int32_t keyColor, int32_t flags);
// The rest, on the GL thread: the log line of a failed load, the record, the cache.
TTexture* finish_texture(const char* file, int32_t keyColor, int32_t flags,
                         const PreparedTexture& prepared);
// The file, key colour and flags a record was made from (by a load or Tex_Reserve);
// false for a record not made from a file.
bool texture_source(const TTexture* tex, std::string& file, int32_t& keyColor, int32_t& flags);
// Uploads the texels into a record made from file that holds none (reserved or
// unloaded), keeping a frame grid set on it while it held the same image.
void refill_texture(TTexture* tex, const char* file, const PreparedTexture& prepared);
// With TEX_CACHED: the record an earlier load of the same file, key and flags made.
TTexture* find_cached_texture(const char* file, int32_t keyColor, int32_t flags);

// ---- state2d.cpp ------------------------------------------------------------
// The caller's GL state that a 2D call changes, recorded before and put back after it.
struct SavedState {
    GLboolean enabled[9];
    GLint texture;
    GLfloat colour[4];
    bool textured, blended;
    bool batched; // inside FX_BeginBatch: the batch records and puts back instead
};
// Sets up flat drawing: no depth test, lighting, fog, culling, alpha test or
// texture generation; texturing and blending as asked. Outside a batch it records
// the caller's state first and end_2d puts it back; inside one it switches only
// texturing and blending and brings the blend function up to FX_SetBlendMode.
void begin_2d(SavedState& saved, bool textured, bool blended);
void end_2d(const SavedState& saved);
// glColor for a 2D call: in the screen blend mode the colour is multiplied by
// alpha, which is how alpha fades a screen-blended sprite.
void set_colour(uint32_t colour, int32_t alpha);

// ---- draw2d.cpp -------------------------------------------------------------
// Where a 2D coordinate lands on the screen.
struct View2D {
    float scaleX, scaleY, offsetX, offsetY;
    float x(float at) const { return at * scaleX - offsetX; }
    float y(float at) const { return at * scaleY - offsetY; }
};
// The engine's 2D camera and scale, or plain pixels while screen space is on.
View2D current_view();
// The console draws in screen pixels whatever the game's 2D camera does.
void set_screen_space(bool on);

} // namespace nv::gfx
