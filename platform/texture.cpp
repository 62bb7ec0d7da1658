// Textures: image files decoded by stb_image, padded to powers of two and kept in
// a fixed table of records that the game and the 3D library hold pointers into.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
// Every GL driver we run on takes 8192-pixel sides; a header claiming more is
// refused before anything is allocated for it.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace {

constexpr int32_t kTextureCapacity = 4096;

struct Slot {
    bool used = false;
    bool cached = false;   // loaded with TEX_CACHED: found again by file, key and flags
    bool fromFile = false; // made from file: its texels may be unloaded and restored
    int32_t keyColor = -1;
    int32_t flags = 0;
    std::string file;
};

TTexture g_textures[kTextureCapacity] = {};
Slot g_slots[kTextureCapacity];
// Handed out when the table is full, so that callers never get NULL.
TTexture g_spare = {};

int32_t next_power_of_two(int32_t n) {
    int32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

int32_t free_slot() {
    for (int32_t i = 0; i < kTextureCapacity; ++i)
        if (!g_slots[i].used) return i;
    return -1;
}

// Lays the image out as GL rows, bottom row first, so that t = 0 is the image's
// bottom edge and t = V its top (the usual OpenGL convention, which the 3D
// library's quads and imported models assume). A side that is not a power of
// two is padded past the image's right and top edges, so the image keeps the
// corner at texture (0, 0); the last column and the top row are repeated into
// the padding so that filtering at those edges does not pull in a foreign colour.
void to_gl_rows(const uint8_t* rgba, int32_t width, int32_t height, int32_t paddedW,
                int32_t paddedH, uint8_t* out) {
    const size_t w = width, h = height, pw = paddedW;
    for (size_t row = 0; row < static_cast<size_t>(paddedH); ++row) {
        const size_t imageRow = row < h ? h - 1 - row : 0;
        const uint8_t* src = rgba + imageRow * w * 4;
        uint8_t* dst = out + row * pw * 4;
        std::memcpy(dst, src, w * 4);
        for (size_t x = w; x < pw; ++x) std::memcpy(dst + x * 4, src + (w - 1) * 4, 4);
    }
}

// One mipmap level from the one above: each texel the rounded mean of a pair of
// columns, then of the pair of rows, which is exactly what the software
// rasteriser's own mipmap generation computes, so the pixels stay the same while
// the work moves off the GL thread.
void half_level(const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
    const int32_t nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
    const int32_t dx = w > 1 ? 4 : 0;
    for (int32_t y = 0; y < nh; ++y) {
        const uint8_t* row0 = src + size_t(y * 2) * w * 4;
        const uint8_t* row1 = h > 1 ? row0 + size_t(w) * 4 : row0;
        uint8_t* out = dst + size_t(y) * nw * 4;
        for (int32_t x = 0; x < nw; ++x)
            for (int32_t k = 0; k < 4; ++k) {
                const size_t at = size_t(x) * 8 + k;
                const int top = (row0[at] + row0[at + dx] + 1) >> 1;
                const int bottom = (row1[at] + row1[at + dx] + 1) >> 1;
                out[size_t(x) * 4 + k] = static_cast<uint8_t>((top + bottom + 1) >> 1);
            }
    }
}

void set_parameters(int32_t flags) {
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    if (flags & TEX_MIPMAP)
        minFilter = GL_LINEAR_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    else if (flags & TEX_LINEAR)
        minFilter = magFilter = GL_LINEAR;
    const GLint wrap = (flags & TEX_CLAMP) ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, (flags & TEX_MIPMAP) ? GL_TRUE : GL_FALSE);
}

// Fills a record with a GL texture made from the prepared levels; the caller's
// binding and unpack alignment are left as they were.
void upload(TTexture& tex, const nv::gfx::GlImage& image, int32_t flags) {
    GLint previousTexture = 0, previousAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    set_parameters(flags);
    // The levels come ready made; the driver makes them again only for a later
    // change of level 0, as it would have.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    const uint8_t* level = image.texels.data();
    int32_t w = image.paddedW, h = image.paddedH;
    for (int32_t i = 0; i < image.levels; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
        level += size_t(w) * h * 4;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (flags & TEX_MIPMAP) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    tex.ID = id;
    tex.U = static_cast<float>(image.width) / image.paddedW;
    tex.V = static_cast<float>(image.height) / image.paddedH;
    tex.FramesX = tex.FramesY = 1;
    tex.Width = image.width;
    tex.Height = image.height;
    tex.Flags = flags;
}

void apply_key_color(nv::gfx::Image& image, int32_t keyColor) {
    const uint8_t r = keyColor & 0xFF, g = (keyColor >> 8) & 0xFF, b = (keyColor >> 16) & 0xFF;
    for (size_t i = 0; i < image.bytes(); i += 4) {
        uint8_t* p = &image.rgba[i];
        // Black under the hole as well: filtering at the edge of a keyed area then
        // darkens a little instead of fringing in the key colour.
        if (p[0] == r && p[1] == g && p[2] == b) p[0] = p[1] = p[2] = p[3] = 0;
    }
}

// stb_image reads a file that ends early as if zeros followed, so a cut-off GIF,
// TGA or JPEG would load as a half-black picture. These walks tell such files.
bool gif_complete(const uint8_t* p, size_t n) {
    auto skip_sub_blocks = [&](size_t& i) {
        for (;;) {
            if (i >= n) return false;
            const size_t length = p[i++];
            if (length == 0) return true;
            i += length;
        }
    };
    if (n < 13) return false;
    size_t i = 13;
    if (p[10] & 0x80) i += 3 * (size_t{2} << (p[10] & 7));
    for (;;) {
        if (i >= n) return false;
        const uint8_t block = p[i++];
        if (block == 0x21) { // extension: label, then data sub-blocks
            if (++i > n || !skip_sub_blocks(i)) return false;
        } else if (block == 0x2C) { // the first image is all we draw
            if (i + 9 > n) return false;
            const uint8_t flags = p[i + 8];
            i += 9;
            if (flags & 0x80) i += 3 * (size_t{2} << (flags & 7));
            return ++i <= n && skip_sub_blocks(i); // code size byte, then the data
        } else {
            return false;
        }
    }
}

bool tga_complete(const uint8_t* p, size_t n) {
    if (n < 18) return false;
    // As stb reads it: the id, then for a colour-mapped image the map's first
    // entry offset and its entries, then the pixels.
    const size_t mapStart = p[3] | p[4] << 8, mapEntries = p[5] | p[6] << 8, mapBits = p[7];
    const size_t w = p[12] | p[13] << 8, h = p[14] | p[15] << 8, pixelBytes = (p[16] + 7) / 8;
    size_t i = 18 + p[0] + (p[1] ? mapStart + mapEntries * ((mapBits + 7) / 8) : 0);
    const uint8_t type = p[2];
    if (type < 8) return i + w * h * pixelBytes <= n;
    // Run-length packets: a header byte, then one pixel (a run) or several (raw).
    for (size_t pixels = 0; pixels < w * h;) {
        if (i >= n) return false;
        const uint8_t header = p[i++];
        const size_t count = (header & 0x7F) + 1;
        i += (header & 0x80) ? pixelBytes : count * pixelBytes;
        if (i > n) return false;
        pixels += count;
    }
    return true;
}

// Every chunk up to the end marker within the file. stb reserves room for a data
// chunk's claimed length before it reads it, so a few bytes claiming 2 GB would
// cost that much; the end marker's own checksum may be missing, as stb allows.
bool png_complete(const uint8_t* p, size_t n) {
    for (size_t i = 8; i + 8 <= n;) {
        if (std::memcmp(p + i + 4, "IEND", 4) == 0) return true;
        const size_t length =
            size_t{p[i]} << 24 | size_t{p[i + 1]} << 16 | size_t{p[i + 2]} << 8 | p[i + 3];
        if (length > n - i - 8 || n - i - 8 - length < 4) return false;
        i += 12 + length;
    }
    return false;
}

enum class Check { Ok, Truncated, Corrupt };

// Walks a JPEG's segments the way stb_image finds them (skipping to the next
// 0xFF where it expects a marker, and over entropy-coded data). Our stb_image
// writes past its Huffman tables when a table claims more than 256 codes, so
// such a file is refused here before it gets there.
Check check_jpeg(const uint8_t* p, size_t n, size_t i) {
    for (;;) {
        while (i < n && p[i] != 0xFF) ++i;
        while (i < n && p[i] == 0xFF) ++i;
        if (i >= n) return Check::Truncated;
        const uint8_t marker = p[i++];
        if (marker == 0xD9) return Check::Ok;                               // end of image
        if (marker <= 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (i + 2 > n) return Check::Truncated;
        const size_t length = size_t{p[i]} << 8 | p[i + 1];
        if (length < 2) return Check::Corrupt;
        // Huffman tables: a class byte and 16 counts, then the codes. Like stb, a
        // table's counts are read on past the segment (and as zeros past the file).
        if (marker == 0xC4) {
            for (size_t t = i + 2; t < i + length && t < n;) {
                size_t codes = 0;
                for (size_t k = t + 1; k <= t + 16 && k < n; ++k) codes += p[k];
                if (codes > 256) return Check::Corrupt;
                t += 17 + codes;
            }
        }
        if (i + length > n) return Check::Truncated;
        i += length;
        if (marker == 0xDA) // start of scan: coded data runs to the next real marker
            while (i + 1 < n &&
                   !(p[i] == 0xFF && p[i + 1] != 0 && (p[i + 1] < 0xD0 || p[i + 1] > 0xD7)))
                ++i;
    }
}

// Our stb_image copies an IDAT chunk of no bytes through a null pointer when no
// image data came before it. Such a chunk holds nothing, so a PNG's empty IDAT
// chunks are dropped before decoding (stb does not check the CRCs). A walk of
// the chunk headers, and a copy only for a file that has one.
void drop_empty_png_data(std::string& bytes) {
    auto empty_data_at = [&](size_t i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + i;
        return (p[0] | p[1] | p[2] | p[3]) == 0 && std::memcmp(p + 4, "IDAT", 4) == 0;
    };
    auto next = [&](size_t i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + i;
        const size_t length = size_t{p[0]} << 24 | size_t{p[1]} << 16 | size_t{p[2]} << 8 | p[3];
        return std::min(bytes.size(), i + 12 + length);
    };
    size_t i = 8;
    while (i + 8 <= bytes.size() && !empty_data_at(i)) i = next(i);
    if (i + 8 > bytes.size()) return;
    std::string kept = bytes.substr(0, i);
    for (; i + 8 <= bytes.size(); i = next(i))
        if (!empty_data_at(i)) kept.append(bytes, i, next(i) - i);
    kept.append(bytes, i, std::string::npos);
    bytes.swap(kept);
}

// Whether stb_image may be given the bytes, and whether they hold a whole picture.
Check check_file(const std::string& bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    auto whole = [](bool ok) { return ok ? Check::Ok : Check::Truncated; };
    if (n >= 8 && std::memcmp(p, "\x89PNG", 4) == 0) return whole(png_complete(p, n));
    if (n >= 2 && p[0] == 0xFF) { // stb takes any number of 0xFF before the start marker
        size_t start = 1;
        while (start < n && p[start] == 0xFF) ++start;
        if (start < n && p[start] == 0xD8) return check_jpeg(p, n, start + 1);
    }
    if (n >= 6 && std::memcmp(p, "GIF8", 4) == 0) return whole(gif_complete(p, n));
    return whole(tga_complete(p, n)); // the only format without a signature
}

TTexture* find_cached(const char* file, int32_t keyColor, int32_t flags) {
    for (int32_t i = 0; i < kTextureCapacity; ++i) {
        const Slot& slot = g_slots[i];
        if (slot.used && slot.cached && slot.keyColor == keyColor && g_textures[i].Flags == flags &&
            slot.file == file)
            return &g_textures[i];
    }
    return nullptr;
}

// The slot of a record of the table in use, or nullptr.
Slot* slot_of(const TTexture* tex) {
    const std::less<const TTexture*> before;
    if (!tex || before(tex, g_textures) || !before(tex, g_textures + kTextureCapacity))
        return nullptr;
    Slot& slot = g_slots[tex - g_textures];
    return slot.used ? &slot : nullptr;
}

} // namespace

namespace nv {

void textures_reset() {
    for (int32_t i = 0; i < kTextureCapacity; ++i) {
        g_textures[i] = TTexture{};
        g_slots[i] = Slot{};
    }
    g_spare = TTexture{};
}

namespace gfx {

void FreeDecoded::operator()(uint8_t* pixels) const {
    stbi_image_free(pixels);
}

bool decode_image(const char* file, Image& image, std::string& why) {
    image = Image{};
    std::string bytes;
    if (!read_file(file, bytes)) {
        why = "cannot open the file";
        return false;
    }
    if (bytes.empty() || bytes.size() > INT_MAX) {
        why = bytes.empty() ? "the file is empty" : "the file is too large";
        return false;
    }
    if (std::memcmp(bytes.data(), "\x89PNG", std::min<size_t>(bytes.size(), 4)) == 0)
        drop_empty_png_data(bytes);
    const Check check = check_file(bytes);
    if (check == Check::Corrupt) {
        why = "the file is damaged";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // A cut-off file is refused before it is decoded: a few bytes of header may
    // claim a picture of hundreds of megabytes. stb still names what it cannot read.
    if (check == Check::Truncated &&
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &w, &h, &channels)) {
        why = "the file is truncated";
        return false;
    }
    std::unique_ptr<uint8_t[], FreeDecoded> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &w, &h, &channels, 4));
    if (!pixels) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return false;
    }
    if (check == Check::Truncated || w <= 0 || h <= 0) {
        why = check == Check::Truncated ? "the file is truncated" : "the image has no pixels";
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgba = std::move(pixels);
    return true;
}

GlImage to_gl_image(const Image& image, int32_t flags) {
    static const uint8_t white[4] = {255, 255, 255, 255};
    GlImage out;
    const uint8_t* rgba = image.rgba ? image.rgba.get() : white;
    out.width = image.rgba ? image.width : 1;
    out.height = image.rgba ? image.height : 1;
    out.paddedW = next_power_of_two(out.width);
    out.paddedH = next_power_of_two(out.height);
    size_t bytes = 0;
    out.levels = 0;
    for (int32_t w = out.paddedW, h = out.paddedH;; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) {
        bytes += size_t(w) * h * 4;
        ++out.levels;
        if (!(flags & TEX_MIPMAP) || (w == 1 && h == 1)) break;
    }
    out.texels.resize(bytes);
    uint8_t* level = out.texels.data();
    to_gl_rows(rgba, out.width, out.height, out.paddedW, out.paddedH, level);
    for (int32_t i = 1, w = out.paddedW, h = out.paddedH; i < out.levels; ++i) {
        uint8_t* next = level + size_t(w) * h * 4;
        half_level(level, w, h, next);
        level = next;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return out;
}

TTexture* create_texture(const GlImage& image, int32_t flags) {
    const int32_t index = free_slot();
    if (index < 0) {
        log_error("textures: all %d texture records are in use", kTextureCapacity);
        if (g_spare.ID == 0) upload(g_spare, to_gl_image(Image{}, 0), 0);
        return &g_spare;
    }
    g_slots[index] = Slot{};
    g_slots[index].used = true;
    upload(g_textures[index], image, flags);
    return &g_textures[index];
}

TTexture* create_texture(const Image& image, int32_t flags) {
    return create_texture(to_gl_image(image, flags), flags);
}

PreparedTexture prepare_texture(const char* file, int32_t keyColor, int32_t flags) {
    PreparedTexture prepared;
    Image image;
    prepared.decoded = decode_image(file, image, prepared.why);
    if (prepared.decoded && keyColor != -1) apply_key_color(image, keyColor);
    prepared.image = to_gl_image(image, flags);
    return prepared;
}

TTexture* finish_texture(const char* file, int32_t keyColor, int32_t flags,
                         const PreparedTexture& prepared) {
    if (!prepared.decoded) nv::log_error("Tex_LoadFromFile: %s: %s", file, prepared.why.c_str());
    TTexture* tex = create_texture(prepared.image, flags);
    if (tex == &g_spare) return tex;
    Slot& slot = g_slots[tex - g_textures];
    slot.fromFile = true;
    slot.keyColor = keyColor;
    slot.flags = flags;
    slot.file = file;
    // A failed load is not cached, so that a later call can still find the file.
    slot.cached = prepared.decoded && (flags & TEX_CACHED);
    return tex;
}

bool texture_source(const TTexture* tex, std::string& file, int32_t& keyColor, int32_t& flags) {
    const Slot* slot = slot_of(tex);
    if (!slot || !slot->fromFile) return false;
    file = slot->file;
    keyColor = slot->keyColor;
    flags = slot->flags;
    return true;
}

void refill_texture(TTexture* tex, const char* file, const PreparedTexture& prepared) {
    Slot* slot = slot_of(tex);
    if (!slot || !slot->fromFile || tex->ID != 0) return;
    if (!prepared.decoded) nv::log_error("Tex_LoadFromFile: %s: %s", file, prepared.why.c_str());
    // A record that held this image before keeps the frame grid set on it.
    const bool loadedBefore = tex->Width > 0;
    const uint16_t framesX = tex->FramesX, framesY = tex->FramesY;
    upload(*tex, prepared.image, slot->flags);
    if (loadedBefore) tex->FramesX = framesX, tex->FramesY = framesY;
    slot->cached = prepared.decoded && (slot->flags & TEX_CACHED);
}

TTexture* find_cached_texture(const char* file, int32_t keyColor, int32_t flags) {
    return (flags & TEX_CACHED) ? find_cached(file, keyColor, flags) : nullptr;
}

} // namespace gfx
} // namespace nv

extern "C" {

NAVRO_API TTexture* Tex_LoadFromFile(const char* file, int32_t keyColor, int32_t flags) {
    if (!file) file = "";
    if (keyColor != -1) keyColor &= 0xFFFFFF;
    if (TTexture* tex = nv::gfx::find_cached_texture(file, keyColor, flags)) return tex;
    return nv::gfx::finish_texture(file, keyColor, flags,
                                   nv::gfx::prepare_texture(file, keyColor, flags));
}

NAVRO_API void Tex_SetFrameSize(TTexture* tex, int32_t frameWidth, int32_t frameHeight) {
    if (!tex) return;
    auto frames = [](int32_t size, int32_t frame) -> uint16_t {
        if (frame <= 0 || size < frame) return 1;
        return static_cast<uint16_t>(std::min(size / frame, 65535));
    };
    tex->FramesX = frames(tex->Width, frameWidth);
    tex->FramesY = frames(tex->Height, frameHeight);
}

NAVRO_API void Tex_Free(TTexture* tex) {
    Slot* slot = slot_of(tex);
    if (!slot) return;
    if (tex->ID) glDeleteTextures(1, &tex->ID);
    *tex = TTexture{};
    tex->U = tex->V = 1.0f;
    tex->FramesX = tex->FramesY = 1;
    *slot = Slot{};
}

NAVRO_API TTexture* Tex_Reserve(const char* file, int32_t keyColor, int32_t flags) {
    if (!file) file = "";
    if (keyColor != -1) keyColor &= 0xFFFFFF;
    const int32_t index = free_slot();
    if (index < 0) {
        nv::log_error("textures: all %d texture records are in use", kTextureCapacity);
        if (g_spare.ID == 0) upload(g_spare, nv::gfx::to_gl_image(nv::gfx::Image{}, 0), 0);
        return &g_spare;
    }
    Slot& slot = g_slots[index];
    slot = Slot{};
    slot.used = slot.fromFile = true;
    slot.keyColor = keyColor;
    slot.flags = flags;
    slot.file = file;
    TTexture& tex = g_textures[index];
    tex = TTexture{};
    tex.U = tex.V = 1.0f;
    tex.FramesX = tex.FramesY = 1;
    tex.Flags = flags;
    return &tex;
}

NAVRO_API void Tex_Unload(TTexture* tex) {
    const Slot* slot = slot_of(tex);
    if (!slot || !slot->fromFile || tex->ID == 0) return;
    glDeleteTextures(1, &tex->ID);
    tex->ID = 0;
}

} // extern "C"
