// meshinfo, run as a user would: what it prints and how it exits.
#include <meshio.h>

#include <gtest/gtest.h>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace {

// Writes a sound mesh file and two damaged copies, runs meshinfo on each, and checks the exit
// status and the printed text. Both copies are made from the bytes that encoded() returns, so the
// positions of the damage depend on the faces being last in the file.
meshio::Mesh triangle_pair() {
    meshio::Mesh m;
    m.frames = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    m.texcoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.groups = {{{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}}};
    return m;
}

std::vector<uint8_t> encoded() {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(meshio::encode_mesh(triangle_pair(), false, meshio::Precision::Automatic, bytes,
                                    nullptr, error));
    return bytes;
}

TEST(Meshinfo, PrintsTheHeaderAndFlagsDefects) {
    TempDir dir;
    const std::vector<uint8_t> good = encoded();
    std::vector<uint8_t> badIndex = good;
    // A face is six 16-bit indices, 12 bytes. The index was 0, so setting its low byte gives
    // exactly 40.
    badIndex[good.size() - 12] = 40; // first corner of the last face
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int status;
        const char* shows;
    } cases[] = {
        {"good", good, 0, "defects     none"},
        {"truncated", {good.begin(), good.end() - 7}, 1, "DEFECT      counts beyond the file"},
        {"index out of range", badIndex, 1,
         "DEFECT      group 0 face 1: vertex index 40 out of range (4 vertices)"},
    };
    // Cutting off 7 bytes loses part of the last face but leaves the header whole. The vertex
    // count must therefore be printed for the damaged files too.
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + ".sm";
        dir.write(name, std::string(c.bytes.begin(), c.bytes.end()));
        const auto file = dir.path() / name;
        std::string out;
        EXPECT_EQ(run_tool(NV_MESHINFO, {file.string()}, out), c.status) << c.name;
        EXPECT_NE(out.find(c.shows), std::string::npos) << c.name << ":\n" << out;
        EXPECT_NE(out.find("vertices    4"), std::string::npos) << c.name;
    }
    std::string out;
    EXPECT_EQ(run_tool(NV_MESHINFO, {(dir.path() / "missing.sm").string()}, out), 1);
    EXPECT_NE(out.find("DEFECT      cannot open"), std::string::npos) << out;
    // Calling the tool without a file is a usage error, with status 2, unlike a file that cannot
    // be opened or has defects.
    EXPECT_EQ(run_tool(NV_MESHINFO, {}, out), 2);
}

} // namespace
