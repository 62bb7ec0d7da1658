// The entry sequence, the splash and the initialise callback.
#include "shell.h"

#include "audio/music.h"
#include "audio/sounds.h"
#include "config/settings.h"
#include "editor/editor.h"
#include "render/render.h"
#include "screens/screens.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro.h>
#include <navro3d.h>
#include <navro_test.h>

#include <GL/gl.h>
#include <GL/glu.h>

// Must run before InitialiseCallback, which switches MenuTimer on through the handle stored here.
// Only the three mode timers keep a handle, because they are the ones switched later; the other
// four stay as created and run beside whichever mode is on.
void CreateTimers() {
    Timer_Create(RefreshTimerTick, 10000, 0);
    Timer_Create(LevelCheckTimerTick, 300, 0);
    Modes.GameTimer = Timer_Create(GameTimerTick, 20, 3);
    Modes.MenuTimer = Timer_Create(MenuTimerTick, 20, 5);
    Modes.EditorTimer = Timer_Create(EditorTimerTick, 20, 5);
    Timer_Create(FadeTimerTick, 20, 5);
    Timer_Create(PickTimerTick, 100, 0);
    // With all three off, no mode step can run before InitialiseCallback has built the state, the
    // screens and the camera it works on.
    Modes.GameTimer->Enabled = 0;
    Modes.MenuTimer->Enabled = 0;
    Modes.EditorTimer->Enabled = 0;
}

namespace {

// Needs Render.Font loaded. The variables are handed over by address, so the console works on the
// live game state itself.
void RegisterConsole() {
    Console_SetOptions(Render.Font, 0, 0, 155, 0x00FF00, 255);
    Console_RegVariable("vm", &Game.Level);
    Console_RegVariable("v_fov", &Game.Fov);
    Console_RegVariable("v_dist", &World.ViewDistance);
    Console_RegVariable("v_ai", &Game.Running);
    Console_RegVariable("v_ext", &Render.ShowExtents);
    Console_RegCommand("quit", QuitCommand);
    RegisterSettingsCommands();
    Console_Active(1);
}

// Needs a current GL context, so it is called from the initialise callback and not from RunGame.
void SetGlDefaults() {
    Pr2D_LineWidth(2);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    Fog_Enable();
    Fog_SetMode(2);
    ZBuffer_SetDepth(0.0001f, 200.0f);
    Light_Enable(1);
    Light_SetAttenuation(1, 2, 0.0f);
}

} // namespace

void SplashCallback() {
    TTexture* splash = Tex_LoadFromFile("splash.jpg", -1, 266);
    // Half the picture's 256 x 128 is taken off the screen's centre: at 1024 x 768 its corner is
    // (384, 320). The size is already known here because RunGame calls LoadScreenSetting first.
    SSprite_Draw(splash, Settings.ScreenWidth / 2 - 128, Settings.ScreenHeight / 2 - 64, 256, 128,
                 255, 0, 1);
}

void InitialiseCallback() {
    ResetGameState();
    ResetWorld();
    SeedRandomFromClock();
    LoadBase();
    DeclareSettingsKeys();
    Snd_Init();
    LoadSounds(Sounds, "data/snd/", "*.wav");
    // Comes before BuildScreens, which lays the windows out for the screen size read here.
    LoadSettings();
    Render.Font = Text_LoadFontFromFile("fonts/crystal/font.gif", "fonts/crystal/font.ofi", 0, 128);
    Render.EditorOverlay = EditorOverlay;
    BuildScreens();
    // The lists must exist before they can show the loaded settings.
    SelectPreferenceLists();
    // A mesh's display lists are recorded when a level names it or it is first drawn.
    View.Camera = Cam3D_Create();
    ResetCamera();
    SetGlDefaults();
    Modes.GameTimer->Enabled = 0;
    // EditorTimer is still off from CreateTimers, so the menu's is the one mode timer running.
    Modes.MenuTimer->Enabled = 1;
    Game.Running = 0;
    SeedRandomFromClock();
    RegisterConsole();
    SkyBox_Create(TextureOf("c2nitebk"), TextureOf("c2niteft"), TextureOf("c2niteup"),
                  TextureOf("c2nitedn"), TextureOf("c2nitelf"), TextureOf("c2nitert"));
    // A quadric holds no GL objects, so one serves every context of the process.
    if (!Render.Quadric) Render.Quadric = gluNewQuadric();
    ForgetDrawLists();
    gluQuadricDrawStyle(Render.Quadric, GLU_FILL);
    gluQuadricOrientation(Render.Quadric, GLU_OUTSIDE);
    gluQuadricNormals(Render.Quadric, GLU_SMOOTH);
}

namespace {

// A recorded run needs one seed to hand to its replay: without --seed (or a
// replay's seed) the one drawn from the clock now is kept for the whole run.
uint32_t SeedToRecord() {
    // A seed that is already fixed is returned as it is; otherwise the generator's state right
    // after seeding becomes the fixed seed.
    if (!Rng.SeedFixed) {
        SeedRandomFromClock();
        FixRandomSeed(Rng.State);
    }
    return Rng.FixedSeed;
}

} // namespace

void QuitCommand(const char*) {
    CloseMusic();
    OpenLinkFile("play.url");
    VX_Quit();
}

int RunGame(const ShellOptions& options) {
    if (!options.log.empty()) LOG_SetFile(options.log.c_str());
    if (options.seedFixed) FixRandomSeed(options.seed);
    if (options.headless) VX_SetHeadless(1);
    if (options.frames > 0) VXT_SetFrameLimit(options.frames);
    if (!options.screenshot.empty()) VXT_SetScreenshotFile(options.screenshot.c_str());
    // An unreadable replay ends the run with exit code 1 before music, timers or window exist.
    if (!options.replay.empty() && !VXT_LoadReplay(options.replay.c_str())) return 1;
    // A seed from the command line wins: the replay's is not even asked for then.
    if (uint32_t seed = 0; !options.seedFixed && VXT_ReplaySeed(&seed)) FixRandomSeed(seed);
    // Comes after both ways of fixing a seed, so SeedToRecord draws from the clock only when
    // neither applied. If recording cannot start, the game runs on without it.
    if (!options.record.empty() && VXT_StartRecording(options.record.c_str()))
        VXT_RecordSeed(SeedToRecord());

    OpenMenuMusic();
    CreateTimers();
    VX_Disable(VX_SYSTEM_CURSOR);
    VX_Disable(VX_ERROR_BOXES);
    VX_SetWndOnTop(1);
    LoadScreenSetting();
    VX_SetWndName("Moonrise Trail");
    VX_SetWndOnTop(1);
    VX_SetScreenOptions(Settings.ScreenWidth, Settings.ScreenHeight, 32, 0, 1, 0);
    VX_RegProcedure(VX_PROC_SPLASH, SplashCallback);
    VX_RegProcedure(VX_PROC_INIT, InitialiseCallback);
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    // The callbacks and screen options have to be set by now, since the engine's loop runs inside
    // this call.
    VX_Init(24, 0);
    return 0;
}
