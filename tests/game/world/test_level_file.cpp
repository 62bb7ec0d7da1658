// Level files: the exact text written, the round trip, and what a load changes.
#include "support/temp_dir.h"
#include "world/level_file.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Saves and loads level files in a scratch folder, checking the exact bytes written, the state a
// load leaves and what survives a failure. SaveWorld reads, and LoadWorld fills, the shared World
// and the camera that View.Camera points at, so the tests set those globals directly and compare
// them afterwards. SetUp enters the scratch folder first, which lets the level functions and dir
// share bare file names, and seeds the generator that a load draws floor tiles from.
struct LevelFile : ::testing::Test {
    TempDir dir;
    TCamera3D camera{};
    void SetUp() override {
        dir.enter();
        ClearWorld();
        View.Camera = &camera;
        World.LightColour = 1;
        World.ViewDistance = 60;
        SeedRandom(12345);
    }
    // The camera is a member of this fixture, so the global pointer would dangle once the test
    // object is destroyed.
    void TearDown() override { View.Camera = nullptr; }
};

// A space stands where a negative number has its minus sign, which keeps the width at 23: sign,
// digit, point, 14 decimals, E, exponent sign and four digits.
TEST(RealFormat, TwentyThreeCharactersWithAFourDigitExponent) {
    EXPECT_EQ(FormatReal(1.5f), " 1.50000000000000E+0000");
    EXPECT_EQ(FormatReal(-0.25f), "-2.50000000000000E-0001");
    EXPECT_EQ(FormatReal(0.0f), " 0.00000000000000E+0000");
    EXPECT_EQ(FormatReal(1234.0f).size(), 23u);
}

// An object takes eight lines, from its kind to its three flags, and the six camera reals close
// the file.
TEST_F(LevelFile, WritesCrLfLinesInTheFileOrder) {
    World.LightColour = 0xFFFFFF;
    World.ViewDistance = 80;
    AddObject("sm", "wall1", 1.5f, -0.25f, 90, 1, 0, 1);
    camera.Pos = {0, 25, 10};
    camera.View = {0, 3, 0};
    ASSERT_TRUE(SaveWorld("a.wld"));
    const std::string expected = "16777215\r\n80\r\n1\r\nsm\r\nwall1\r\n"
                                 " 1.50000000000000E+0000\r\n-2.50000000000000E-0001\r\n"
                                 "90\r\n1\r\n0\r\n1\r\n"
                                 " 0.00000000000000E+0000\r\n 2.50000000000000E+0001\r\n"
                                 " 1.00000000000000E+0001\r\n 0.00000000000000E+0000\r\n"
                                 " 3.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n";
    EXPECT_EQ(dir.read("a.wld"), expected);
}

TEST_F(LevelFile, RoundTripKeepsEveryFieldAndOddFloats) {
    // These include the largest finite float and the smallest normal one. The format's 15
    // significant digits exceed the 9 that a float needs to come back bit for bit.
    const float odd[] = {0.1f, -1e-30f, 3.4028235e38f, 1.17549435e-38f, -123456.789f, 1.0f / 3.0f};
    for (int i = 0; i < 6; ++i)
        AddObject(i % 2 ? "fam" : "sm", "prop" + std::to_string(i), odd[i], -odd[5 - i],
                  i * 45 - 90, i & 1, (i >> 1) & 1, (i >> 2) & 1);
    camera.Pos = {odd[0], odd[1], odd[2]};
    camera.View = {odd[3], odd[4], odd[5]};
    World.LightColour = 0x4B9B97;
    World.ViewDistance = 45;
    ASSERT_TRUE(SaveWorld("trip.wld"));
    const std::string firstSave = dir.read("trip.wld");
    // World and camera are wiped so that the values compared below must come from the file.
    ClearWorld();
    camera = {};
    ASSERT_TRUE(LoadWorld("trip.wld"));
    ASSERT_EQ(World.ObjectCount, 6);
    for (int i = 0; i < 6; ++i) {
        const TMinimal& o = World.Objects[i];
        EXPECT_EQ(o.Kind, i % 2 ? "fam" : "sm");
        EXPECT_EQ(o.Name, "prop" + std::to_string(i));
        EXPECT_EQ(std::memcmp(&o.X, &odd[i], 4), 0) << "X of object " << i;
        const float z = -odd[5 - i];
        EXPECT_EQ(std::memcmp(&o.Z, &z, 4), 0) << "Z of object " << i;
        EXPECT_EQ(o.Angle, i * 45 - 90);
        EXPECT_EQ(o.Shaded, i & 1);
        EXPECT_EQ(o.Blend, (i >> 1) & 1);
        EXPECT_EQ(o.Alpha, (i >> 2) & 1);
        EXPECT_EQ(o.Active, 1);
    }
    EXPECT_EQ(World.LightColour, 0x4B9B97);
    EXPECT_EQ(World.ViewDistance, 45);
    EXPECT_EQ(camera.Pos.X, odd[0]);
    EXPECT_EQ(camera.View.Z, odd[5]);
    EXPECT_EQ(camera.View.Y, 7.0f) << "the loader always levels the view";
    // The load put 7 here, so the saved height must be restored before a second save can match the
    // first byte for byte.
    camera.View.Y = odd[4];
    ASSERT_TRUE(SaveWorld("trip.wld"));
    EXPECT_EQ(dir.read("trip.wld"), firstSave);
}

TEST_F(LevelFile, FloorsAreShuffledAndTheBossMarkerIsNoted) {
    // Forty floor tiles of every spelling, then the boss marker and a wall.
    const char* const spellings[] = {"floor", "floor1", "floorX", "floor2"};
    std::string level = "1\n60\n42\n";
    for (int i = 0; i < 40; ++i)
        level += std::string("sm\n") + spellings[i % 4] + "\n0\n0\n0\n0\n0\n0\n";
    // Six zeros complete the marker. Of the twelve after wall1, six complete the wall and six are
    // the camera.
    level += "sm\na_boss\n0\n0\n0\n0\n0\n0\nsm\nwall1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    dir.write("f.wld", level);
    SeedRandom(99);
    ASSERT_TRUE(LoadWorld("f.wld"));
    // One draw of the shared generator per floor tile, in the file's order.
    SeedRandom(99);
    int ones = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string expected = "floor" + std::to_string(Random(2) + 1);
        EXPECT_EQ(World.Objects[i].Name, expected) << "tile " << i;
        ones += expected == "floor1";
    }
    // If every draw were equal, a loader that gave all tiles one fixed name could pass the loop
    // above.
    EXPECT_TRUE(ones > 0 && ones < 40) << "both floors occur";
    const int32_t afterLoad = Random(1000);
    SeedRandom(99);
    for (int i = 0; i < 40; ++i) Random(2);
    EXPECT_EQ(afterLoad, Random(1000)) << "no other object draws";
    EXPECT_EQ(World.Objects[41].Name, "wall1");
    EXPECT_EQ(World.BossLevel, 1);
    // The third number is the object count, and the six zeros after it are the camera. World is
    // not cleared in between, so the load itself must reset BossLevel.
    dir.write("g.wld", "1\n60\n0\n0\n0\n0\n0\n0\n0\n");
    ASSERT_TRUE(LoadWorld("g.wld"));
    EXPECT_EQ(World.BossLevel, 0);
    EXPECT_EQ(World.ObjectCount, 0) << "an empty level is valid";
}

// A missing file still sets the view height to 7, unlike a malformed one, which leaves it alone.
TEST_F(LevelFile, MissingFileKeepsTheObjectsButLevelsTheView) {
    AddObject("sm", "wall1", 1, 2, 0, 0, 0, 0);
    camera.View = {1, 2, 3};
    EXPECT_FALSE(LoadWorld("nothing.wld"));
    EXPECT_EQ(World.ObjectCount, 1);
    EXPECT_EQ(camera.View.Y, 7.0f);
}

TEST_F(LevelFile, MalformedFilesAreRejectedBeforeAnythingChanges) {
    const std::string block = "sm\nwall1\n1.0\n2.0\n0\n0\n0\n0\n";
    const std::string camera6 = "0\n0\n0\n0\n0\n0\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"count is not a number", "1\n60\nmany\n"},
        {"truncated in an object", "1\n60\n2\n" + block + "sm\nwall1\n1.0\n"},
        {"truncated camera", "1\n60\n1\n" + block + "0\n0\n"},
        {"real with garbage", "1\n60\n1\nsm\nwall1\n1.0x\n2.0\n0\n0\n0\n0\n" + camera6},
        {"more than 4097 objects", "1\n60\n4098\n" + block},
        {"negative count", "1\n60\n-1\n" + camera6},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        ClearWorld();
        AddObject("sm", "keep", 5, 6, 7, 0, 0, 0);
        // Light 3 and view height 2 differ from the 1 and 7 a load would store, so storing either
        // before the file is accepted would show.
        World.LightColour = 3;
        camera.View = {1, 2, 3};
        dir.write("bad.wld", c.text);
        // Without this, the message of an earlier case could satisfy the log check below.
        VXT_ClearLog();
        EXPECT_FALSE(LoadWorld("bad.wld")) << c.what;
        EXPECT_EQ(World.ObjectCount, 1) << c.what;
        EXPECT_EQ(World.Objects[0].Name, "keep") << c.what;
        EXPECT_EQ(World.LightColour, 3) << c.what;
        EXPECT_EQ(camera.View.Y, 2.0f) << c.what;
        EXPECT_NE(std::string(VXT_LogText()).find("bad.wld: line"), std::string::npos) << c.what;
    }
}

TEST_F(LevelFile, AFailedSaveLeavesThePreviousFileWhole) {
    AddObject("sm", "wall1", 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(SaveWorld("keep.wld"));
    const std::string before = dir.read("keep.wld");
    std::filesystem::create_directory(dir.path() / "keep.wld.saving"); // blocks the temporary
    // The extra object makes the new text differ from the old, so an overwrite could not go
    // unnoticed.
    AddObject("sm", "door1", 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(SaveWorld("keep.wld"));
    EXPECT_EQ(dir.read("keep.wld"), before);
    EXPECT_FALSE(SaveWorld("no/such/folder/x.wld"));
}

} // namespace
