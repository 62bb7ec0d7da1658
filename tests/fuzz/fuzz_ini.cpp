// libFuzzer target: any bytes as an INI file. Loads them, then checks that what a
// save writes reads back as the same keys: saving the reloaded file gives the
// same text.
#include "fuzz_file.h"

#include <navro.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzfile::write("input.ini", data, size);
    const std::string saved = fuzzfile::path("saved.ini");
    INI_Clear();
    if (!INI_LoadFromFile(input.c_str())) fuzzfile::fail("an existing file did not load");
    if (!INI_SaveToFile(saved.c_str())) fuzzfile::fail("the save failed");
    const std::string first = fuzzfile::read(saved);
    INI_Clear();
    if (!INI_LoadFromFile(saved.c_str())) fuzzfile::fail("the saved file did not load");
    if (!INI_SaveToFile(saved.c_str())) fuzzfile::fail("the second save failed");
    if (fuzzfile::read(saved) != first) fuzzfile::fail("a saved file reads back differently");
    INI_Clear();
    return 0;
}
