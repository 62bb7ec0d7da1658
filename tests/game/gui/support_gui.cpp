/*
 * Sets up and tears down the headless screen that the GUI tests run on. SetUp writes a block font,
 * three flat skins and two silent sounds as files, loads them through the game's own loaders and
 * registers the GUI pass as the draw callback. The input helpers queue a mouse event and then run
 * one frame, so its effect can be checked as soon as the call returns. Sounds and HandlerCalls are
 * globals that outlive a test, so SetUp starts both afresh.
 */
#include "support_gui.h"

#include "audio/sounds.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

int32_t HandlerCalls = 0;

void CountCall() {
    ++HandlerCalls;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

namespace {

void WriteSolidPng(const char* file, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    ASSERT_TRUE(stbi_write_png(file, 8, 8, 4, rgba.data(), 8 * 4));
}

// Left half white (the glyph cell), right half black (the space).
void WriteBlockFont(TempDir& dir) {
    std::vector<uint8_t> rgb(16 * 16 * 3, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c) rgb[(y * 16 + x) * 3 + c] = 255;
    ASSERT_TRUE(stbi_write_png("block.png", 16, 16, 3, rgb.data(), 16 * 3));
    // Code 32 points at x = 8, the black half. Codes 33 to 126 share x = 0, so the pixels of a
    // caption depend only on its length and its spaces.
    std::string layout = "ofi 1\nimage 16 16\nline 16\n32 8 0 8 16 0 0 8\n";
    for (int code = 33; code < 127; ++code) layout += std::to_string(code) + " 0 0 8 16 0 0 8\n";
    dir.write("block.ofi", layout);
}

std::string SilentWav() {
    // RIFF numbers are little-endian, so the low byte goes out first.
    auto put16 = [](std::string& out, int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& out, uint32_t v) {
        put16(out, int(v & 0xFFFF));
        put16(out, int(v >> 16));
    };
    const std::string data(22050 * 2, '\0'); // half a second, 16-bit mono
    std::string out = "RIFF";
    // The RIFF size leaves out the 8 bytes up to its own end: 36 more header bytes plus 44100 of
    // data give 44136.
    put32(out, uint32_t(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, uint32_t(data.size()));
    return out + data;
}

} // namespace

void GuiScene::SetUp() {
    // Comes first because the PNG writer gets bare file names, which land in the current
    // directory.
    dir.enter();
    ASSERT_TRUE(VXT_Open(kWidth, kHeight));
    VXT_SetManualMixing(true);
    ASSERT_TRUE(Snd_Init());
    WriteBlockFont(dir);
    GuiSetFont(Text_LoadFontFromFile("block.png", "block.ofi", 0, 128));
    WriteSolidPng("window.png", 0, 0, 255);
    WriteSolidPng("decor.png", 255, 0, 0);
    WriteSolidPng("button.png", 128, 128, 128);
    GuiSetWindowTexture(Tex_LoadFromFile("window.png", -1, 0));
    GuiSetDecorTexture(Tex_LoadFromFile("decor.png", -1, 0));
    GuiSetButtonTexture(Tex_LoadFromFile("button.png", -1, 0));
    // The game's own skin colours.
    GuiSetHighlightColor(0x000000);
    GuiSetTextColor(0x00FF00);
    GuiSetButtonTextColor(0x000000);
    dir.write("click.wav", SilentWav());
    dir.write("select.wav", SilentWav());
    // An empty list puts "click" at index 0 and "select" at index 1, where the two reads below
    // expect them.
    Sounds = TS_List{};
    AddSound(Sounds, "click", "click.wav");
    AddSound(Sounds, "select", "select.wav");
    clickSound = Sounds.Items[0].Sound;
    selectSound = Sounds.Items[1].Sound;
    GuiSetSoundPlayer([](const char* name) { PlaySound(Sounds, name, 0); });
    GuiClear();
    HandlerCalls = 0;
    VX_RegProcedure(VX_PROC_DRAW, GuiProcessAll);
}

void GuiScene::TearDown() {
    // Elements, sounds and the GUI's font and texture pointers are dropped while the screen is
    // still open, so none carries over into the next test.
    GuiClear();
    Sounds = TS_List{};
    GuiSetSoundPlayer(nullptr);
    GuiSetFont(nullptr);
    GuiSetWindowTexture(nullptr);
    GuiSetDecorTexture(nullptr);
    GuiSetButtonTexture(nullptr);
    VXT_Close();
}

void GuiScene::frame(int count) {
    for (int i = 0; i < count; ++i) VXT_Frame();
}

void GuiScene::moveTo(int32_t x, int32_t y) {
    VXT_MouseMove(x, y);
    frame();
}

void GuiScene::press() {
    VXT_MouseButton(1, true);
    frame();
}

void GuiScene::release() {
    VXT_MouseButton(1, false);
    frame();
}

// Takes three frames: the pointer is already over the target in the frame before the button goes
// down.
void GuiScene::click(int32_t x, int32_t y) {
    moveTo(x, y);
    press();
    release();
}

Rgb GuiScene::pixel(int32_t x, int32_t y) {
    uint8_t rgba[4];
    VXT_ReadPixels(x, y, 1, 1, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}
