// The level's collections and their elementary operations.
#include "support/temp_dir.h"
#include "world/world.h"

#include <navro_test.h>

#include <gtest/gtest.h>

namespace {

// Exercises the shared level collections: adding up to capacity, removing, searching and ageing,
// along with the small list and name helpers. Each collection is an array with a count, and only
// the entries below the count are live. Screen particles are kept in ScreenEffects, outside World,
// so SetUp resets their count separately from ClearWorld.
struct WorldModel : ::testing::Test {
    void SetUp() override {
        ClearWorld();
        ScreenEffects.Effect2dCount = 0;
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < World.ObjectCount; ++i) out.push_back(World.Objects[i].Name);
        return out;
    }
};

TEST_F(WorldModel, RemovalKeepsTheOrderOfWhatRemains) {
    for (const char* n : {"a", "b", "c"}) AddObject("sm", n, 0, 0, 0, 0, 0, 0);
    RemoveObject(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c"}));
    // An index past the end or below zero is ignored and leaves the count alone.
    RemoveObject(5);
    RemoveObject(-1);
    EXPECT_EQ(World.ObjectCount, 2);
}

TEST_F(WorldModel, RemoveNamedTakesTheLowestIndexOnly) {
    for (const char* n : {"wall1", "enemy1.walk", "floor1", "enemy1.walk"})
        AddObject("fam", n, 0, 0, 0, 0, 0, 0);
    World.Objects[1].Counter = 7;
    RemoveObjectNamed("enemy1.walk");
    // The order shows which duplicate went: removing the later one would have left floor1 last.
    EXPECT_EQ(names(), (std::vector<std::string>{"wall1", "floor1", "enemy1.walk"}));
    RemoveObjectNamed("nothing here");
    EXPECT_EQ(World.ObjectCount, 3);
}

TEST_F(WorldModel, FullCollectionsIgnoreFurtherAdds) {
    for (int32_t i = 0; i < kWorldCapacity; ++i)
        ASSERT_TRUE(AddObject("sm", "box1", 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(AddObject("sm", "one too many", 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(World.ObjectCount, kWorldCapacity);
    for (int32_t i = 0; i < kWorldCapacity; ++i)
        ASSERT_TRUE(AddEffect("part_smoke", 0, 0, 0, 0, 0, 0, 1, 0));
    EXPECT_FALSE(AddEffect("part_smoke", 0, 0, 0, 0, 0, 0, 1, 0));
    TPolyLine2D_Good segment;
    segment.Count = 1;
    segment.Points = {{0, 0}, {1, 0}};
    for (int32_t i = 0; i < kWorldCapacity; ++i) ASSERT_TRUE(AddPoly(segment, "wall"));
    EXPECT_FALSE(AddPoly(segment, "wall"));
    EXPECT_EQ(World.PolyCount, kWorldCapacity);
    TF_list list;
    // The three adds beyond the capacity are dropped and leave Count at its limit.
    for (int32_t i = 0; i < kListCapacity + 3; ++i) ListAdd(list, "x");
    EXPECT_EQ(list.Count, kListCapacity);
}

// The gen2 object is only 1 away but has the wrong name, so the two gen1 objects at distance 3
// compete.
TEST_F(WorldModel, FindNearestSkipsTheQueryPointAndPrefersTheLowerIndexOnTies) {
    AddObject("sm", "gen1", 5, 5, 0, 0, 0, 0); // on the query point: ignored
    AddObject("sm", "gen1", 8, 5, 0, 0, 0, 0); // distance 3
    AddObject("sm", "gen1", 5, 2, 0, 0, 0, 0); // distance 3, later
    AddObject("sm", "gen2", 5, 6, 0, 0, 0, 0); // other name
    int32_t index = -2;
    TMinimal copy;
    ASSERT_TRUE(FindNearest("gen1", 5, 5, index, copy));
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(copy.X, 8);
    // A failed search must overwrite the index 1 left by the previous call with -1.
    EXPECT_FALSE(FindNearest("heal", 5, 5, index, copy));
    EXPECT_EQ(index, -1);
}

TEST_F(WorldModel, LiveEnemiesIgnoresDyingOnes) {
    for (const char* n : {"enemy6.walk", "enemy6.die", "enemy", "enemy1", "wall1", "enemy2.dies"})
        AddObject("fam", n, 0, 0, 0, 0, 0, 0);
    // The three are enemy6.walk, enemy and enemy1; a name without a state counts as alive.
    EXPECT_EQ(LiveEnemies(), 3);
}

// Life starts at 255 and each update takes off the particle's second argument. At 4 per update, 63
// updates leave 255 - 252 = 3 and the 64th takes it below zero, while 300 is too much for even
// one.
TEST_F(WorldModel, ScreenParticleDiesOnIts64thUpdateWithoutSkippingTheNext) {
    AddEffect2d("light", 4, 0xFF, 0, 0, 1, 0, 8);
    AddEffect2d("static", 300, 0xFF, 0, 0, 0, 0, 8); // dies on its first update
    AddEffect2d("light", 1, 0xFF, 0, 0, 0, 2, 8);
    UpdateEffects2d();
    ASSERT_EQ(ScreenEffects.Effect2dCount, 2);
    EXPECT_FLOAT_EQ(ScreenEffects.Effects2d[1].Y, 2)
        << "the particle after a removed one is still updated";
    // With the update above, this makes 63.
    for (int i = 2; i < 64; ++i) UpdateEffects2d();
    EXPECT_EQ(ScreenEffects.Effect2dCount, 2);
    EXPECT_EQ(ScreenEffects.Effects2d[0].Life, 3);
    UpdateEffects2d();
    EXPECT_EQ(ScreenEffects.Effect2dCount, 1);
    EXPECT_EQ(ScreenEffects.Effects2d[0].Name, "light");
    // The removal moved this particle to index 0 during the last pass. 191 shows that it was still
    // updated then; a skipped turn would leave 192.
    EXPECT_EQ(ScreenEffects.Effects2d[0].Life, 255 - 64);
}

TEST_F(WorldModel, ListCycleBothWays) {
    TF_list list;
    for (const char* s : {"a", "b", "c"}) ListAdd(list, s);
    // -1 moves the first item to the end and 1 moves the last to the front. The step of 2 further
    // down leaves "c" in first place.
    ListCycle(list, -1);
    EXPECT_EQ(list.Items[0] + list.Items[1] + list.Items[2], "bca");
    ListCycle(list, 1);
    ListCycle(list, 1);
    EXPECT_EQ(list.Items[0] + list.Items[1] + list.Items[2], "cab");
    ListCycle(list, 2);
    EXPECT_EQ(list.Items[0], "c");
    TF_list empty;
    ListCycle(empty, 1);
    EXPECT_EQ(empty.Count, 0);
}

TEST_F(WorldModel, ListFilesInByteOrderAndEmptyWhenNothingMatches) {
    TempDir dir;
    for (const char* n : {"b.wav", "B.wav", "a.wav", "c.txt"}) dir.write(n, "x");
    // This folder matches the pattern but must not be listed, as only files count. Capital B sorts
    // before a because its byte value is lower.
    std::filesystem::create_directory(dir.path() / "folder.wav");
    const TF_list found = ListFiles((dir.path() / "*.wav").string());
    ASSERT_EQ(found.Count, 3);
    EXPECT_EQ(found.Items[0], "B.wav");
    EXPECT_EQ(found.Items[1], "a.wav");
    EXPECT_EQ(found.Items[2], "b.wav");
    EXPECT_EQ(ListFiles((dir.path() / "*.ogg").string()).Count, 0);
}

// Only the last dot counts, and only if it comes after the last slash, so the dot in the folder
// name v1.2 stays.
TEST(Names, StripExtAndToggle) {
    EXPECT_EQ(StripExt("level12.wld"), "level12");
    EXPECT_EQ(StripExt("a.b.sm"), "a.b");
    EXPECT_EQ(StripExt("noext"), "noext");
    EXPECT_EQ(StripExt("data/v1.2/file"), "data/v1.2/file");
    EXPECT_EQ(Toggle(0), 1);
    EXPECT_EQ(Toggle(1), 0);
}

} // namespace
