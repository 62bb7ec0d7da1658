// Saving and loading from the panel: the file the game then plays, the names that
// reach no file, the backup of the file replaced, and what a load changes.
#include "support_editor.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "screens/screens.h"
#include "sim/state.h"
#include "world/level_file.h"
#include "world/view.h"

#include <navro_test.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using Files = EditorTest;

// The click reports nothing back, so callers tell a save from a refusal by looking at the disk or
// at Status().
void Save(const std::string& name) {
    EditorTest::SetText("edt_fname", name);
    GameTest::clickElement("btn_save");
}

void Load(const std::string& name) {
    EditorTest::SetText("edt_fname", name);
    GameTest::clickElement("btn_load");
}

// Every file under the test folder, links not followed.
std::set<std::string> AllFiles() {
    // Folders are listed as well as files, so a folder made for a bad name would show. Contents
    // are not compared: a file overwritten in place looks the same here and has to be read back by
    // the test.
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(GameTest::Folder()))
        files.insert(e.path().string());
    return files;
}

std::string Status() {
    // The message shares its caption with the frame rate, and the frame run first brings it up to
    // date. Tests therefore search the text instead of comparing all of it.
    GameTest::frame();
    return GuiElement("btn_fps").Caption;
}

TEST_F(Files, SavedAsLevel5TheGamePlaysItAsLevel5) {
    EXPECT_EQ(GuiElement("edt_fname").Caption, "world");
    SetChecked("chk_set_actor", true);
    ChooseModel("wall1", 90);
    AimAt(12.4f, 7.6f);
    ShiftClick();
    ChooseModel("box1", 0);
    AimAt(-4, 3);
    ShiftClick();
    ASSERT_EQ(World.ObjectCount, 2);
    Save("level5");
    ASSERT_TRUE(LevelExists("level5"));
    EXPECT_FALSE(fs::exists(Folder() + "/data/world/level5.wld.bak")) << "nothing was replaced";

    clickElement("btn_backtomenu");
    // The world is empty before the level starts, so the two objects found later must have come
    // from the file.
    ASSERT_EQ(World.ObjectCount, 0);
    Settings.Progress = 5;    // as "config.ini" would hold it
    clickElement("btn_m_sw"); // "Continue"
    ASSERT_EQ(State(), "Playing");
    ASSERT_EQ(Game.Level, 5);
    int32_t walls = 0, boxes = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name == "wall1" && o.X == 12 && o.Z == 8 && o.Angle == 90) ++walls;
        if (o.Name == "box1" && o.X == -4 && o.Z == 3) ++boxes;
    }
    EXPECT_EQ(walls, 1);
    EXPECT_EQ(boxes, 1);
}

TEST_F(Files, NamesThatAreNotPlainFileNamesSaveAndLoadNothing) {
    AddObject("sm", "box1", 1, 1, 0, 0, 0, 0);
    fs::create_directories(Folder() + "/data/outside");
    // Seen from data/world, the name "../outside/kept" leads exactly here, so a save that followed
    // it would overwrite this text. The listing of files is taken afterwards and includes it.
    WriteFile("data/outside/kept.wld", "untouched");
    const std::string tooLong(65, 'a');
    const std::set<std::string> before = AllFiles();
    // The explicit length keeps the zero byte inside "ok\0no"; built from the bare literal, the
    // name would end at "ok", which is valid.
    for (const std::string& name : std::initializer_list<std::string>{
             "", "../outside/kept", "..", "a/b", "/tmp/level", "level 5", "a.b", "lev\\el", tooLong,
             std::string("ok\0no", 5), "n\xc3\xa9"}) {
        const std::string why = NameProblem(name);
        EXPECT_FALSE(why.empty()) << name;
        Save(name);
        EXPECT_NE(Status().find("Not saved: " + why), std::string::npos) << name;
        Load(name);
        EXPECT_NE(Status().find("Not loaded: " + why), std::string::npos) << name;
        EXPECT_EQ(World.ObjectCount, 1);
    }
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(NameProblem(""), "no name");
    EXPECT_EQ(NameProblem(tooLong), "name too long");
    EXPECT_EQ(NameProblem("../x"), "only A-Z 0-9 _ -");
    EXPECT_EQ(ReadFile("data/outside/kept.wld"), "untouched");

    // 64 characters is the longest name accepted; the 65 of tooLong is one too many.
    const std::string longest(64, 'z');
    for (const std::string& name : {std::string("Level_5-b"), longest}) {
        Save(name);
        EXPECT_TRUE(LevelExists(name)) << name;
    }
}

TEST_F(Files, SavingOverAFileKeepsThePreviousOneAsBak) {
    AddObject("sm", "box1", 1, 1, 0, 0, 0, 0);
    Save("mine");
    const std::string first = Level("mine");
    AddObject("sm", "box2", 2, 2, 0, 0, 0, 0);
    Save("mine");
    const std::string second = Level("mine");
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile("data/world/mine.wld.bak"), first);
    // Nothing changed since the last save, yet the backup moves on from first to second: it holds
    // whatever file was just replaced, even one with equal content.
    Save("mine");
    EXPECT_EQ(ReadFile("data/world/mine.wld.bak"), second);
    EXPECT_FALSE(fs::exists(Folder() + "/data/world/mine.wld.saving"));
    EXPECT_FALSE(fs::exists(Folder() + "/data/world/mine.wld.bak.saving"));
}

// The inner folder x keeps the blocking folder from being empty, so it cannot simply be removed to
// make room for the backup.
TEST_F(Files, AFailedBackupLeavesTheLevelAsItWas) {
    AddObject("sm", "box1", 1, 1, 0, 0, 0, 0);
    Save("guarded");
    const std::string kept = Level("guarded");
    // A folder where the backup would go: it cannot be written.
    fs::create_directories(Folder() + "/data/world/guarded.wld.bak/x");
    AddObject("sm", "box2", 2, 2, 0, 0, 0, 0);
    Save("guarded");
    EXPECT_NE(Status().find("Not saved"), std::string::npos);
    EXPECT_EQ(Level("guarded"), kept);
    fs::remove_all(Folder() + "/data/world/guarded.wld.bak");
}

TEST_F(Files, LoadReplacesObjectsCameraAndOutlinesAndShowsNoMessage) {
    AddObject("sm", "wall1", 0, 0, 0, 0, 0, 0);
    AddObject("sm", "box1", 10, 10, 0, 0, 0, 0);
    View.Camera->Pos = {1, 30, 2};
    // A colour with the sky: black and white levels draw with a view distance of 80.
    World.LightColour = 0xC0A080;
    World.ViewDistance = 90;
    Save("pair");
    // With a text of its own for the level, an intro window would have something to show, so its
    // absence below means something.
    WriteFile("data/txt/pair.txt", "Title\r\nText\r\n");
    // Objects, camera, light and distance are all changed before the load, so the values checked
    // below must have come from the file.
    ClearWorld();
    World.PolyCount = 0;
    ResetCamera();
    World.LightColour = 1;
    World.ViewDistance = 60;
    Load("pair");
    EXPECT_EQ(World.ObjectCount, 2);
    EXPECT_EQ(World.Objects[1].Name, "box1");
    EXPECT_EQ(View.Camera->Pos.Y, 30);
    EXPECT_EQ(World.LightColour, 0xC0A080);
    EXPECT_EQ(World.ViewDistance, 90);
    EXPECT_GT(World.PolyCount, 0) << "the outlines are derived anew";
    EXPECT_FALSE(Visible("wnd_intro"));
    EXPECT_EQ(State(), "Editor");
    EXPECT_NE(Status().find("Loaded pair.wld"), std::string::npos);
    EXPECT_FALSE(HasUnsavedChanges());
}

TEST_F(Files, LoadingAMissingOrBrokenFileChangesNoObject) {
    AddObject("sm", "box1", 1, 1, 0, 0, 0, 0);
    Load("nothing_here");
    EXPECT_NE(Status().find("Not loaded: no file"), std::string::npos);
    EXPECT_EQ(World.ObjectCount, 1);
    // The first two lines are numbers and the third is not, so reading fails partway. The old box
    // must still be there, so objects may not be cleared before the file has proved readable.
    WriteFile("data/world/broken.wld", "1\r\n60\r\nthree\r\n");
    Load("broken");
    EXPECT_NE(Status().find("Not loaded: bad file"), std::string::npos);
    EXPECT_EQ(World.ObjectCount, 1);
    EXPECT_EQ(World.Objects[0].Name, "box1");
}

} // namespace
