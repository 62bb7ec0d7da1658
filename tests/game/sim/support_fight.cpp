/*
 * Builds small fights by hand and drives them one step at a time. SetUp opens the engine and the
 * mixer before it loads the sounds, then empties the world and lends the fixture's camera and
 * timer to the shared records; TearDown takes them back before the engine closes. In between,
 * tests add objects and outlines, call Step, and count names in the world's lists or voices on the
 * mixer.
 */
#include "support_fight.h"

#include "audio/sounds.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/random.h"
#include "world/view.h"

#include <navro.h>
#include <navro_test.h>

void FightTest::SetUp() {
    ASSERT_TRUE(VXT_Open(64, 64));
    ASSERT_TRUE(Snd_Init());
    VXT_SetManualMixing(true);
    Sounds = TS_List{};
    LoadSounds(Sounds, NV_RUN_DIR "/data/snd/", "*.wav");
    ASSERT_GT(Sounds.Count, 0) << "the run folder's sounds (target gamedata)";
    ResetWorld();
    ResetGameState();
    Game.Health = 500;
    Game.Running = 1;
    SeedRandom(11);
    View.Camera = &camera;
    Modes.GameTimer = &gameTimer;
    // Planes that every point lies in front of: the whole level is in view.
    for (TPlane& plane : View.ViewFrustum.Planes) plane = {0, 0, 0, 1};
}

void FightTest::TearDown() {
    Sounds = TS_List{};
    View.ViewFrustum = {};
    View.Camera = nullptr;
    Modes.GameTimer = nullptr;
    VXT_Close();
}

int32_t FightTest::Add(const std::string& name, float x, float z, int32_t angle,
                       const std::string& kind) {
    AddObject(kind, name, x, z, angle, 0, 0, 0);
    return World.ObjectCount - 1;
}

void FightTest::AddOutline(const std::string& name, std::initializer_list<TVec2> points) {
    TPolyLine2D_Good line;
    line.Points.assign(points);
    // Count holds segments, not points: three points make two.
    line.Count = static_cast<int32_t>(line.Points.size()) - 1;
    PolyCentre(line);
    AddPoly(line, name);
}

int32_t FightTest::CountObjects(const std::string& name) {
    int32_t count = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) count += World.Objects[i].Name == name;
    return count;
}

int32_t FightTest::CountEffects(const std::string& name) {
    int32_t count = 0;
    for (int32_t i = 0; i < World.EffectCount; ++i) count += World.Effects[i].Name == name;
    return count;
}

int32_t FightTest::Voices(const std::string& name) {
    for (int32_t i = 0; i < Sounds.Count; ++i)
        if (Sounds.Items[i].Name == name) return VXT_ActiveVoices(Sounds.Items[i].Sound);
    // A misspelt name fails the test instead of passing for a silent sound.
    ADD_FAILURE() << "no sound " << name;
    return 0;
}

void FightTest::Step() {
    VXT_AdvanceClock(20);
    WorldStep();
}

void FightTest::ViewOnlyFrom(float minX) {
    // A point is in front when x - minX is not negative: with minX = 5, x = 7 gives 2 and x = 3
    // gives -2.
    View.ViewFrustum.Planes[0] = {1, 0, 0, -minX};
}
