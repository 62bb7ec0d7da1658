// libFuzzer target: any bytes as an image file (TGA, JPEG, GIF or PNG) through
// the texture loader: the checks for cut-off and damaged files, the decoder, the
// key colour and the padded copy made for the upload (GL calls go nowhere
// without a context), then the frame grid and the free.
#include "fuzz_file.h"

#include <navro.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzfile::write("input.img", data, size);
    TTexture* tex = Tex_LoadFromFile(input.c_str(), 0xFF00FF, TEX_LINEAR);
    if (!tex) fuzzfile::fail("no texture record");
    if (tex->Width < 0 || tex->Height < 0 || tex->U <= 0 || tex->U > 1 || tex->V <= 0 || tex->V > 1)
        fuzzfile::fail("a texture record out of range");
    Tex_SetFrameSize(tex, 3, 5);
    Tex_Free(tex);
    return 0;
}
