// meshconv: imports a model through Assimp (OBJ, glTF, FBX, Collada, 3DS, MD2,
// MD3 ...) and writes it as a ".sm" (one pose) or, with an animation, as a
// ".fam" with one frame per sampled moment. Usage in docs/formats/meshes.md.
#include "import.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Returns the exit status so that main can print the help and leave in one statement. Status 2
// means a bad command line, while a failed import or write gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: meshconv INPUT -o OUTPUT.sm|OUTPUT.fam [options]\n"
                 "  --anim N|NAME   animation to sample for a .fam (default: the first)\n"
                 "  --frames N      frames to sample (default 16; key-frame formats: all)\n"
                 "  --fps R         frames per second of animation instead of --frames\n"
                 "  --scale S       multiply every position by S\n"
                 "  --z-up          the source has Z up (Blender, 3ds Max): turn it to Y up\n"
                 "  --turn DEG      turn about Y afterwards; the game's figures face +X\n"
                 "  --centre        stand the model on y = 0, centred on the Y axis\n"
                 "  --bits auto|8|16  position width (default auto: 8 bits when that\n"
                 "                  loses nothing visible)\n");
    return 2;
}

// The length is tested first because s.size() - n would wrap around for a name shorter than the
// tail.
bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Accepts the text only if all of it is a number: "12x" leaves end at the x, and an empty text
// leaves it at the start.
bool number(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string input, output;
    meshconv::ImportOptions options;
    meshio::Precision precision = meshio::Precision::Automatic;
    for (int i = 1; i < argc; ++i) {
        // A copy, so the tests below still see the option's name after argv[++i] has moved on to
        // its value.
        const std::string arg = argv[i];
        // Guards each ++i below. An option that lacks its value matches no branch and ends in
        // usage.
        const bool hasValue = i + 1 < argc;
        // A value that fails its check, such as --frames 0, makes its branch false. No later
        // branch matches the same name, so the chain runs on to usage.
        float value = 0;
        if (arg == "-o" && hasValue)
            output = argv[++i];
        else if (arg == "--anim" && hasValue)
            options.animation = argv[++i];
        else if (arg == "--frames" && hasValue && number(argv[++i], value) && value >= 1)
            options.frames = int(value);
        else if (arg == "--fps" && hasValue && number(argv[++i], value) && value > 0)
            options.fps = value;
        else if (arg == "--scale" && hasValue && number(argv[++i], value) && value != 0)
            options.scale = value;
        else if (arg == "--turn" && hasValue && number(argv[++i], value))
            options.turn = value;
        else if (arg == "--z-up")
            options.zUp = true;
        else if (arg == "--centre")
            options.centre = true;
        else if (arg == "--bits" && hasValue) {
            const std::string bits = argv[++i];
            if (bits == "8")
                precision = meshio::Precision::Bits8;
            else if (bits == "16")
                precision = meshio::Precision::Bits16;
            else if (bits != "auto")
                return usage();
        } else if (arg[0] != '-' && input.empty())
            input = arg;
        else
            return usage();
    }
    if (input.empty() || output.empty()) return usage();
    // The output's extension alone decides between one pose and sampled frames; import and writer
    // are both given this same flag.
    options.animated = ends_with(output, ".fam");
    if (!options.animated && !ends_with(output, ".sm")) {
        std::fprintf(stderr, "meshconv: the output must end in .sm or .fam\n");
        return 2;
    }

    meshio::Mesh mesh;
    std::string error, notes;
    if (!meshconv::import_model(input, options, mesh, error, notes)) {
        // Import errors name the input and write errors the output, since the messages themselves
        // may not say which file they concern.
        std::fprintf(stderr, "meshconv: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    // Printed before writing, so the animations found are listed even if the write then fails.
    std::fputs(notes.c_str(), stdout);
    meshio::QuantReport report;
    if (!meshio::write_mesh(output, mesh, options.animated, precision, &report, error)) {
        std::fprintf(stderr, "meshconv: %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    // Faces are kept per group, so the total has to be summed.
    size_t faces = 0;
    for (const auto& group : mesh.groups) faces += group.size();
    // Reading frames[0] relies on the successful write above, which refuses a mesh without frames.
    std::printf("wrote %s: %zu frame(s), %zu vertices, %zu faces in %zu group(s)\n", output.c_str(),
                mesh.frames.size(), mesh.frames[0].size(), faces, mesh.groups.size());
    // The percentage relates the error to the model's longest side: 0.01 on an extent of 2 is
    // 0.5%. A model whose vertices all coincide has an extent of 0 and prints 0% instead of
    // dividing by it.
    std::printf("positions: %d-bit, largest error %g (%.3f%% of the model's %g extent), "
                "normals turn up to %.1f degrees%s\n",
                report.eightBit ? 8 : 16, double(report.maxError),
                report.extent > 0 ? double(report.maxError / report.extent * 100) : 0.0,
                double(report.extent), double(report.maxNormalTurn),
                report.facesKept ? "" : ", some faces collapse");
    if (!mesh.texcoords.empty())
        std::printf("texture coordinates: 8-bit, largest error %g\n",
                    double(report.maxTexCoordError));
    return 0;
}
