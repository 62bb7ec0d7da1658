/* NAVRO: the 2D engine both the game and the 3D library run on.
 *
 * It owns the window (SDL2) or, headless, an EGL pbuffer on Mesa's surfaceless
 * platform; the OpenGL context; the main loop and its timers; keyboard, mouse and
 * gamepad; textures, sprites and bitmap fonts; an INI object; a console; a sound mixer;
 * integer-degree trigonometry and 2D collision tests.
 *
 * Everything is single-threaded: callbacks and timers run one at a time from the
 * loop inside VX_Init. Colours are 24-bit integers with red in the low byte.
 * Strings are bytes (the font maps codes 0-255; Cyrillic sits at its Windows-1251
 * codes). Paths use "/".
 */
#ifndef NAVRO_H
#define NAVRO_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define NAVRO_API __attribute__((visibility("default")))

typedef void (*VX_Procedure)(void);

/* ---- Window and main loop ------------------------------------------------ */

/* Callback numbers for VX_RegProcedure. */
enum {
    VX_PROC_DRAW = 0,   /* every frame, after colour, depth and stencil are cleared */
    VX_PROC_INIT = 1,   /* once, after the GL context exists */
    VX_PROC_SPLASH = 3, /* drawn and shown once before VX_PROC_INIT runs */
};

/* Option flags (P_GetParams(16)); VX_Enable / VX_Disable set and clear them. */
enum {
    VX_SYSTEM_CURSOR = 0x08, /* the desktop's pointer is visible over the window */
    VX_ERROR_BOXES = 0x10,   /* error reports also open a message box */
};

typedef struct VX_TOptions {
    int32_t Width; /* current drawable size in pixels */
    int32_t Height;
    int32_t BPP;        /* requested colour depth */
    int32_t FullScreen; /* 1: desktop full screen */
    int32_t Centred;    /* 1: the window was (re)centred on the desktop */
    int32_t Refresh;    /* requested refresh rate, 0 = the desktop's */
    int32_t VSync;
    int32_t Headless;
} VX_TOptions;

NAVRO_API void VX_RegProcedure(int32_t number, VX_Procedure proc);
/* Opens the window with depthBits of depth and 8 of stencil, runs the splash and
 * init callbacks, then the loop until VX_Quit. samples > 1 asks for multisampling.
 *
 * The game always draws a frame of the screen size (VX_GetOptions, P_GetParams 3
 * and 4), whatever the window's size: the window shows it scaled with its aspect
 * kept, centred between black bars, and the mouse reports game pixels. Alt+Enter
 * toggles desktop full screen. The loop also ends as after VX_Quit when the
 * window is closed or destroyed from outside and on SIGTERM or SIGINT (a second
 * signal kills as usual). F9 writes the last frame to the next free
 * "shotNNNN.png" in the working folder and says so on the console. */
NAVRO_API void VX_Init(int32_t depthBits, int32_t samples);
/* Returns at once; the loop stops after the callback that is running. */
NAVRO_API void VX_Quit(void);
/* Before VX_Init. The game's frame is width x height. fullScreen 1 covers the
 * desktop (the frame scaled to fit); centred 1 centres the window; refresh 0 keeps
 * the desktop's rate. */
NAVRO_API void VX_SetScreenOptions(int32_t width, int32_t height, int32_t bpp, int32_t fullScreen,
                                   int32_t centred, int32_t refresh);
/* At run time: resizes the game's frame and, in a window, the window to it (or
 * enters or leaves full screen); the GL context and every GL object in it survive. */
NAVRO_API void VX_ChangeScreenOptions(int32_t width, int32_t height, int32_t bpp,
                                      int32_t fullScreen, int32_t centred, int32_t refresh);
NAVRO_API const VX_TOptions* VX_GetOptions(void);
NAVRO_API void VX_SetVSync(int32_t on);
NAVRO_API void VX_SetWndName(const char* name);
NAVRO_API void VX_SetWndOnTop(int32_t on);
NAVRO_API void VX_Enable(int32_t flags);
NAVRO_API void VX_Disable(int32_t flags);
/* Frames drawn during the last full second of the clock. */
NAVRO_API int32_t VX_GetFPS(void);
/* Before VX_Init: 1 selects the headless back end (also NAVRO_HEADLESS=1). */
NAVRO_API void VX_SetHeadless(int32_t on);

/* ---- Timers and clock ---------------------------------------------------- */

/* Callers may write Enabled and Interval at any time; the loop honours them at its
 * next pass. Due timers run in creation order, from the loop, never from another
 * thread. A timer that fell behind runs once and keeps its period. */
typedef struct TTimer {
    uint8_t Enabled;
    int32_t Interval; /* ms */
    int32_t Tag;      /* the third argument of Timer_Create; the engine never reads it */
    VX_Procedure Proc;
    double Last; /* clock time of the period that ran last */
} TTimer;

#define TIMER_CAPACITY 64

/* Starts enabled. Returns NULL when all TIMER_CAPACITY records are taken. */
NAVRO_API TTimer* Timer_Create(VX_Procedure proc, int32_t intervalMs, int32_t tag);
/* Milliseconds, never decreasing. Headless: the virtual clock. */
NAVRO_API double U_GetTime(void);
/* Blocks the loop for ms (headless: advances the virtual clock at once). */
NAVRO_API void U_Sleep(int32_t ms);

/* ---- Keyboard (Windows virtual-key numbers) ------------------------------ */

enum {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, /* Page Up */
    VK_NEXT = 34,  /* Page Down */
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F1 = 112, /* F1 ... F12 are 112 ... 123 */
    VK_F9 = 120, /* the engine's screenshot key: the game never sees it */
    VK_F12 = 123,
    VK_OEM_3 = 192, /* the key left of 1: opens and closes the console */
};
/* Letters are their upper-case ASCII codes (65-90), digits theirs (48-57). */

NAVRO_API bool Key_Down(int32_t vk); /* held */
/* Edges (Key_Press, the mouse's clicks, releases and wheel, Pad_Press) are of this
 * frame; inside a timer's procedure, of the time since that timer last ran. */
NAVRO_API bool Key_Press(int32_t vk); /* went down this frame */
/* Restarts text capture with text as its content. Backspace is not a character. */
NAVRO_API void Key_BeginReadText(const char* text);
/* Everything captured since the last Key_BeginReadText (valid until the next call). */
NAVRO_API const char* Key_EndReadText(void);

/* ---- Mouse --------------------------------------------------------------- */

/* Buttons: 0 right, 1 left (primary), 2 middle. */
NAVRO_API int32_t Mouse_X(void); /* pixels from the left */
NAVRO_API int32_t Mouse_Y(void); /* pixels from the top */
/* Movement since the previous read of the same axis. */
NAVRO_API int32_t Mouse_DeltaX(void);
NAVRO_API int32_t Mouse_DeltaY(void);
/* Captures the pointer for mouse look until 100 ms pass without another call: the
 * pointer rests at the window centre and only deltas move. */
NAVRO_API void Mouse_Lock(void);
/* Mouse_X and Mouse_Y are game pixels, also in a scaled window (over a black bar
 * they stay at the frame's edge); the deltas are the pointer's own movement. */
NAVRO_API bool Mouse_Down(int32_t button);     /* held */
NAVRO_API bool Mouse_Click(int32_t button);    /* went down this frame */
NAVRO_API bool Mouse_Press(int32_t button);    /* released this frame (never the click's frame) */
NAVRO_API bool Mouse_DblClick(int32_t button); /* second click within 400 ms */
NAVRO_API bool Mouse_WheelUp(void);            /* this frame */
NAVRO_API bool Mouse_WheelDown(void);

/* ---- Gamepad (SDL's game controller) -------------------------------------- */

/* The first controller plugged in is the pad; when it is unplugged, another one
 * that is still plugged in takes over. Buttons and axes are named by position on
 * an Xbox-style pad, whatever the make (SDL maps them). Headless runs are scripted
 * with VXT_PadConnect, VXT_PadAxis and VXT_PadButton. */
enum {
    PAD_AXIS_LEFT_X = 0,        /* -1 left ... +1 right */
    PAD_AXIS_LEFT_Y = 1,        /* -1 pushed up (away from the player) ... +1 pulled down */
    PAD_AXIS_RIGHT_X = 2,       /* as the left stick */
    PAD_AXIS_RIGHT_Y = 3,       /* as the left stick */
    PAD_AXIS_TRIGGER_LEFT = 4,  /* 0 released ... 1 fully pulled */
    PAD_AXIS_TRIGGER_RIGHT = 5, /* 0 released ... 1 fully pulled */
    PAD_AXIS_COUNT = 6,
};
enum {
    PAD_A = 0, /* bottom face button */
    PAD_B = 1, /* right face button */
    PAD_X = 2, /* left face button */
    PAD_Y = 3, /* top face button */
    PAD_BACK = 4,
    PAD_GUIDE = 5, /* the maker's logo button */
    PAD_START = 6,
    PAD_LEFT_STICK = 7, /* the stick pressed in */
    PAD_RIGHT_STICK = 8,
    PAD_LEFT_SHOULDER = 9,
    PAD_RIGHT_SHOULDER = 10,
    PAD_DPAD_UP = 11,
    PAD_DPAD_DOWN = 12,
    PAD_DPAD_LEFT = 13,
    PAD_DPAD_RIGHT = 14,
    PAD_BUTTON_COUNT = 15,
};

NAVRO_API bool Pad_Connected(void);
/* Sticks: -1 ... 1 per axis with a round dead zone (0.24 of the throw) on the two
 * axes together, the rest rescaled from 0, so a resting stick reads exactly 0 and
 * a full push reads 1 (a full diagonal about 0.71 on each axis). Triggers: 0 ... 1,
 * 0 below 0.12, rescaled above. 0 without a pad or for an unknown axis. */
NAVRO_API float Pad_Axis(int32_t axis);
NAVRO_API bool Pad_Down(int32_t button);  /* held */
NAVRO_API bool Pad_Press(int32_t button); /* went down this frame */

/* ---- Textures ------------------------------------------------------------ */

/* Tex_LoadFromFile flags. */
enum {
    TEX_MIPMAP = 0x001, /* mipmaps with trilinear filtering */
    TEX_CLAMP = 0x002,  /* clamp to the edge: sprites never bleed across their border */
    TEX_CACHED = 0x008, /* a second load of the same file, key colour and flags returns
                           the same record (a failed load is not kept) */
    TEX_LINEAR = 0x100, /* bilinear filtering (without TEX_MIPMAP) */
    TEX_REPEAT = 0x400, /* repeat: tiled level surfaces */
};
/* Without TEX_LINEAR or TEX_MIPMAP, filtering is nearest. Without TEX_CLAMP, repeat;
 * TEX_CLAMP wins when both are given. The game passes 1, 258 (clamp, linear),
 * 266 (clamp, cached, linear) and 1025 (mipmaps, repeat). */

typedef struct TTexture {
    uint32_t ID;      /* GL name */
    float U, V;       /* extent of the image inside the GL texture (1 when it fills it) */
    uint16_t FramesX; /* frame grid for animated billboards; 1 x 1 after loading */
    uint16_t FramesY;
    int32_t Width; /* the image's size in pixels */
    int32_t Height;
    int32_t Flags;
} TTexture;

/* TGA, JPEG, PNG or GIF (its first frame). keyColor -1: no key; otherwise pixels of
 * exactly that RGB colour become transparent black. The OpenGL convention: the
 * image lies at texture coordinates (0, 0) (its bottom-left corner) to (U, V) (its
 * top-right corner), so its top-left is at (0, V). Sides that are not powers of two
 * are padded past the right and top edges, with the last column and the top row
 * repeated, and U, V < 1 then. A missing, empty, truncated or damaged file gives a
 * 1 x 1 white texture and one log line. Records live in a
 * table of 4096 (when it is full: a shared white record and a log line); the
 * caller's texture binding is left as it was. */
NAVRO_API TTexture* Tex_LoadFromFile(const char* file, int32_t keyColor, int32_t flags);
/* Tex_LoadFromFile of each file in order, with flags[i] for files[i], into
 * textures[i]: the same records and log lines, but the files are decoded on worker
 * threads while this thread uploads them. */
NAVRO_API void Tex_LoadFromFiles(int32_t count, const char* const* files, int32_t keyColor,
                                 const int32_t* flags, TTexture** textures);
/* Texels only while they are needed. Tex_Reserve makes a record for the file without
 * reading it: ID, Width and Height are 0 until Tex_Restore loads it. Tex_Restore
 * loads the records given that hold no texels (reserved or unloaded), decoding side
 * by side, with the results and log lines of Tex_LoadFromFile; the others are left
 * alone. Tex_Unload deletes the GL texture of a record made from a file (ID becomes
 * 0) and keeps the record, its other fields, its file, key colour and flags for
 * Tex_Restore, which brings back the same texels, parameters and frame grid. */
NAVRO_API TTexture* Tex_Reserve(const char* file, int32_t keyColor, int32_t flags);
NAVRO_API void Tex_Restore(int32_t count, TTexture* const* textures);
NAVRO_API void Tex_Unload(TTexture* tex);
/* FramesX = Width / frameWidth, FramesY = Height / frameHeight; 1 where the frame
 * is not positive or larger than the image. */
NAVRO_API void Tex_SetFrameSize(TTexture* tex, int32_t frameWidth, int32_t frameHeight);
/* Deletes the GL texture and frees the record for a later load (ID becomes 0). */
NAVRO_API void Tex_Free(TTexture* tex);

/* ---- 2D drawing ---------------------------------------------------------- */

/* SSprite_Draw flags. */
enum {
    FX_BLEND = 0x01, /* blend with the current blend mode (otherwise opaque) */
    FX_FLIP_X = 0x02,
    FX_FLIP_Y = 0x04,
    FX_COLOR_MIX = 0x08, /* tint with the colour of FX_SetColorMix */
};
/* FX_SetBlendMode modes. */
enum {
    FX_BLEND_NORMAL = 0, /* (src alpha, 1 - src alpha): source alpha over the screen */
    FX_BLEND_ADD = 1,    /* (src alpha, one): added light */
    FX_BLEND_SCREEN = 3, /* (1 - dst colour, one) = 1 - (1 - dst)(1 - src): a bright
                            translucent veil that never darkens nor clips to white.
                            2D calls multiply their colour by alpha in this mode, so
                            alpha fades them; a 3D object screens with its colour as
                            it is (a dimmer colour makes a fainter veil). */
};

/* The 2D calls draw in the current 2D projection (set by the loop before the draw
 * callback and by the 3D library's Set2DMode), through the engine's 2D camera and
 * scale: screen = (x * sx - cam.X * sx, y * sy - cam.Y * sy) while the camera's
 * Applied byte is 1, else (x * sx, y * sy); sizes scale by (sx, sy). They leave the
 * caller's enables (texture 2D, blend, alpha test, depth test, lighting, fog, cull
 * face, texture generation), bound texture and current colour as they found them
 * (inside a batch FX_EndBatch does that: see FX_BeginBatch). They never change the
 * blend function: that is FX_SetBlendMode's alone.
 *
 * SSprite_Draw: the whole image (0, 0 ... U, V) over (x, y, w, h), upright: the
 * image's top-left at the sprite's top-left (FX_FLIP_X / FX_FLIP_Y mirror it); angle
 * in degrees, clockwise on screen about the centre. Without FX_BLEND the sprite is
 * opaque and alpha is not used. */
NAVRO_API void SSprite_Draw(TTexture* tex, int32_t x, int32_t y, int32_t w, int32_t h,
                            int32_t alpha, int32_t angle, int32_t flags);
/* Blended with the current blend mode. filled 0: a frame of the line width inside
 * the rectangle. A rectangle without area (w or h <= 0) draws nothing. */
NAVRO_API void Pr2D_Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, int32_t alpha,
                         int32_t filled);
/* Through the centres of the two end pixels, in GL's current line width. */
NAVRO_API void Pr2D_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                         int32_t alpha);
/* Sets GL's line width as well, which the 3D library's lines share (1 by default). */
NAVRO_API void Pr2D_LineWidth(float width);
/* Sets glBlendFunc at once, for everything drawn after it, 3D objects too. Other
 * modes are normal. Until a mode is chosen, a new context blends normally. */
NAVRO_API void FX_SetBlendMode(int32_t mode);
/* The tint of sprites drawn with FX_COLOR_MIX, kept until changed (white at first). */
NAVRO_API void FX_SetColorMix(uint32_t color);
/* A batch of 2D calls: the same pixels as the calls alone, drawn faster. Each 2D
 * call on its own records the caller's state, switches to flat drawing and puts
 * the state back, and every such switch ends the driver's current draw. Inside a
 * batch the state is recorded and switched once, at FX_BeginBatch, and put back
 * at FX_EndBatch, so a run of sprites of one texture and blend mode goes to GL as
 * one draw. Between the two the caller makes no GL calls of its own and no 3D
 * library calls (they would meet the batch's state); the engine's calls are all
 * allowed. FX_SetBlendMode inside a batch applies to the batch's drawing, and
 * glBlendFunc holds the last mode set from FX_EndBatch on. Pairs may nest: only
 * the outermost one records and puts back; an FX_EndBatch without a batch does
 * nothing. A batch still open when the draw callback returns ends there, with a
 * log line. */
NAVRO_API void FX_BeginBatch(void);
NAVRO_API void FX_EndBatch(void);

/* ---- Bitmap fonts (layout format ".ofi": docs/formats/ofi.md) ------------- */

typedef struct TFont TFont;
/* background: the image's background colour; contrast: how far from it a pixel
 * must be to be fully opaque (1-255; 255 gives linear coverage). A missing or
 * broken file gives an empty font that draws nothing and measures 0. */
NAVRO_API TFont* Text_LoadFontFromFile(const char* image, const char* layout, uint32_t background,
                                       int32_t contrast);
/* (x, y) is the top-left corner of the line; lines are 16 pixels high at scale 1.
 * Bytes index the glyphs; step: extra pixels between characters. The glyphs'
 * coverage is tinted with color and alpha and blended in the current blend mode. */
NAVRO_API void Text_Draw(TFont* font, int32_t x, int32_t y, const char* text, float scale,
                         int32_t step, int32_t alpha, uint32_t color);
/* (sum of the advances + step * (characters - 1)) * scale, rounded. */
NAVRO_API int32_t Text_GetWidth(TFont* font, const char* text, float scale, int32_t step);
/* The layout's line height * scale, rounded. */
NAVRO_API int32_t Text_GetHeight(TFont* font, float scale);

/* ---- INI (integer settings) ---------------------------------------------- */

/* Declares a key (value 0) unless it exists, so that a save writes it. */
NAVRO_API void INI_Add(const char* section, const char* key);
/* Sets every key the file holds; keys it lacks keep their values. false (and no
 * change) when the file cannot be read. Malformed lines are skipped. */
NAVRO_API bool INI_LoadFromFile(const char* file);
/* Writes a temporary file next to it, syncs it and renames it over the old one.
 * false (the old file untouched, no temporary left) when any step fails. */
NAVRO_API bool INI_SaveToFile(const char* file);
/* Names compare without regard to ASCII case. A missing key, or a value that is
 * not a whole int32 number, reads 0. */
NAVRO_API int32_t INI_ReadKeyInt(const char* section, const char* key);
NAVRO_API void INI_WriteKeyInt(const char* section, const char* key, int32_t value);
NAVRO_API void INI_Clear(void);

/* ---- Console ------------------------------------------------------------- */

typedef void (*Console_Command)(const char* args);

/* The console takes every key and typed character while open. Its line editor:
 * Left, Right, Home, End, Backspace, Delete, Up / Down (earlier lines), Tab (completes
 * a name), Escape (clears the line), Page Up / Page Down (scroll-back), Return (runs
 * the line). Built-in commands "help" (lists commands and variables) and "clear";
 * the game's own names come first. Names match regardless of ASCII case. Every
 * printed line also goes to the log.
 *
 * lines: height in text lines (0: half the screen). */
NAVRO_API void Console_SetOptions(TFont* font, uint32_t background, int32_t lines,
                                  int32_t backgroundAlpha, uint32_t textColor, int32_t textAlpha);
/* "name value" sets the int32 at address; "name" alone prints "name = value".
 * Names are 1 to 31 characters without blanks; registering a name again rebinds it.
 * Tables hold 128 variables and 128 commands. */
NAVRO_API void Console_RegVariable(const char* name, int32_t* address);
NAVRO_API void Console_RegCommand(const char* name, Console_Command proc);
/* 1 lets the key left of 1 open the console; 0 closes it and keeps it closed. */
NAVRO_API void Console_Active(int32_t on);
NAVRO_API bool Console_IsOpen(void);
/* Runs one input line as if typed (echoed as "> line"): a command gets the rest of
 * the line, trimmed; unknown names print "Unknown command: name". */
NAVRO_API void Console_Execute(const char* line);
/* Prints into the console's scroll-back: one line per '\n', long lines continue in
 * the next (the scroll-back keeps 256 lines). */
NAVRO_API void Console_Print(const char* text);
/* When open: a panel over the top of the screen, the scroll-back and the input line
 * with its cursor, in screen pixels whatever the 2D camera does. */
NAVRO_API void Console_Draw(void);

/* ---- Sound --------------------------------------------------------------- */

/* Opens the output device (44100 Hz stereo) unless it is open; false without one. */
NAVRO_API bool Snd_Init(void);
/* WAV, 8 or 16 bit, mono or stereo, any rate. voices: how many copies may sound at
 * once (at least 1); a play while all of them sound is dropped, so a sound played
 * every frame keeps sounding instead of stuttering. A missing or
 * broken file logs one line and gives a silent sound. Returns a handle (>= 0), or
 * -1 when the sound table is full. */
NAVRO_API int32_t Snd_LoadFromFile(const char* file, int32_t voices);
/* x, y: the source's offset from the listener in pixels ((0, 0): centred, full
 * volume; silent from 1000 away; x = +-500 pans fully to one side). frequency 0:
 * the file's own rate; otherwise the samples play as if recorded at that rate.
 * loop 1 repeats until Snd_Stop. Returns the mixer channel, or -1 (bad handle,
 * silent sound, every copy already sounding). */
NAVRO_API int32_t Snd_Play(int32_t sound, int32_t x, int32_t y, int32_t frequency, int32_t loop);
/* Stops every voice of the sound. */
NAVRO_API void Snd_Stop(int32_t sound);
/* Volumes 0 (silent) ... 100 (the samples as they are, the default), clamped: the
 * effects volume scales every Snd_Play voice, the music volume the music players
 * (every mixer stream). The level follows a slider's feel: (volume / 100)^2 of the
 * amplitude, so 50 is a quarter (-12 dB). They apply at once, to sounding voices
 * too. */
NAVRO_API void Snd_SetEffectsVolume(int32_t volume);
NAVRO_API int32_t Snd_GetEffectsVolume(void);
NAVRO_API void Snd_SetMusicVolume(int32_t volume);
NAVRO_API int32_t Snd_GetMusicVolume(void);

/* ---- Maths and collision ------------------------------------------------- */

typedef struct TPoint2D {
    float X, Y;
} TPoint2D;
/* Count corners; Points holds Count + 1 entries, edge i joins Points[i] and [i + 1]. */
typedef struct TPolyLine2D {
    int32_t Count;
    float CX, CY;
    const TPoint2D* Points;
} TPolyLine2D;
typedef struct TCircle {
    int32_t X, Y, Radius;
} TCircle;

NAVRO_API float M_Sin(int32_t degrees); /* any whole degree, negative too */
NAVRO_API float M_Cos(int32_t degrees);
/* Nearest, halves away from zero; NaN gives 0, values beyond int32 saturate. */
NAVRO_API int32_t M_Round(double x);
NAVRO_API float M_Distance(float x1, float y1, float x2, float y2);
/* Direction from (x1, y1) to (x2, y2) in whole degrees 0-359, counter-clockwise
 * from +x towards +y: atan2(y2 - y1, x2 - x1) rounded. The same point gives 0. */
NAVRO_API int32_t M_FindAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* Contact counts at exactly the radius for both tests. The outline test looks at
 * the edges only (a circle wholly inside a closed outline does not touch it); a
 * negative radius touches nothing. */
NAVRO_API bool Col_PolyLineVsCircle(const TPolyLine2D* line, const TCircle* circle);
NAVRO_API bool Col_PointInCircle(float x, float y, const TCircle* circle);

/* ---- Files, log, parameters, desktop -------------------------------------- */

typedef void (*U_FileProc)(const char* name, void* user);
/* mask: folder and a pattern with * and ? in its last part (for example data/snd/ and a mask of wav
 * files). Calls proc with every matching regular file's name (no folder) in byte order; returns how
 * many. */
NAVRO_API int32_t U_ListFiles(const char* mask, U_FileProc proc, void* user);
NAVRO_API bool U_FileExists(const char* file);
/* Writes size bytes as the whole new content of file, crash-safe: through
 * "<file>.saving", synced and renamed over the old file (whose permissions it
 * keeps). false, with one log line, when that fails; the old file is then whole. */
NAVRO_API bool U_SaveFile(const char* file, const void* data, int32_t size);
/* Opens an existing file with the desktop's handler (xdg-open, started without a
 * shell). false when the file does not exist or nothing could be started. */
NAVRO_API bool U_OpenWithDesktop(const char* file);
/* Opens the web address of a link file (a ".url" file: an INI file whose
 * "[InternetShortcut]" section has "URL=address") with xdg-open, started without a
 * shell. Only http://, https:// and file:// addresses are opened; anything else, a
 * missing file, a file without the key or an address with control characters is
 * refused with one log line. true when xdg-open was started. */
NAVRO_API bool U_OpenLinkFile(const char* file);

enum { LOG_ERROR = 0, LOG_INFO = 13 };
/* Logging is on after LOG_SetFile (or with NAVRO_LOG=file); a line per message. */
NAVRO_API void LOG_SetFile(const char* file);
NAVRO_API void LOG_AddMessage(int32_t kind, const char* text);

/* Pointers to engine variables, read at every use by the 3D library:
 *  1 SDL_Window* of the window (NULL headless)   3 int32 screen width
 *  4 int32 screen height                          5 TCamera2D* variable (never NULL)
 *  6 float horizontal 2D scale                    7 float vertical 2D scale
 *  8 uint8 logging switch (1 = on)                9 the GL extension string itself
 * 16 int32 option flags (VX_ERROR_BOXES ...)      other: NULL */
NAVRO_API void* P_GetParams(int32_t index);

typedef struct TCamera2D {
    int32_t X, Y;
    uint8_t Applied; /* 1 while the camera offsets 2D drawing */
} TCamera2D;

/* A GL entry point by name (core or extension). */
NAVRO_API void* VX_GetGLProc(const char* name);
/* A message box over the window (headless: a log line and stderr). */
NAVRO_API void VX_MessageBox(const char* caption, const char* text);

#ifdef __cplusplus
}
#endif

#endif
