// libnavro3d.so exports exactly the functions navro3d.h declares, by their C
// names, and nothing else: read from the library's own dynamic symbol table.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Adjacent string literals are joined at compile time, so NV_RUN_DIR and NV_SOURCE_DIR have to be
// macros that expand to literals.
const char kLibrary[] = NV_RUN_DIR "/libnavro3d.so";
const char kHeader[] = NV_SOURCE_DIR "/lib3d/navro3d.h";

// A file that cannot be opened gives an empty string and no error. The callers notice it later:
// the count of declared names falls short, or the ELF magic does not match.
std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every name declared with NAVRO3D_API, comments and preprocessor lines removed first.
std::set<std::string> declared_names() {
    std::string text = read_file(kHeader);
    text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    text = std::regex_replace(text, std::regex(R"(//[^\n]*)"), " ");
    // Without this step the #define of NAVRO3D_API could itself match as a declaration. The match
    // stops before the newline that ends the line, which leaves it to start the match for a
    // directive on the next line.
    text = std::regex_replace(text, std::regex(R"((^|\n)\s*#[^\n]*)"), "\n"); // the #define
    std::set<std::string> names;
    // The lazy part takes the return type, stars included, and the group takes the word right
    // before the parenthesis: "NAVRO3D_API int* Name(" gives Name.
    const std::regex declaration(R"(NAVRO3D_API\s+[\w\s\*]*?\b(\w+)\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// Copying avoids misaligned reads from the byte string. A read past the end gives a zeroed value,
// so a truncated image fails the magic check.
template <class T> T at(const std::string& image, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= image.size()) std::memcpy(&value, image.data() + offset, sizeof(T));
    return value;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_SANITIZER_BUILD 1
#endif
#endif

// The undefined-behaviour sanitizer's function-type checks add type information
// for function types (_ZTIF..., _ZTSF...) to every library it instruments.
bool sanitizer_addition(const std::string& name) {
#ifdef NV_SANITIZER_BUILD
    return name.rfind("_ZTIF", 0) == 0 || name.rfind("_ZTSF", 0) == 0;
#else
    (void)name;
    return false;
#endif
}

// The defined functions and objects of .dynsym. Linker marks such as _end have no
// type and are not exports of ours.
std::set<std::string> exported_names() {
    const std::string image = read_file(kLibrary);
    const auto header = at<Elf64_Ehdr>(image, 0);
    EXPECT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0) << "not an ELF file: " << kLibrary;
    EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
    std::set<std::string> names;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = at<Elf64_Shdr>(image, header.e_shoff + i * header.e_shentsize);
        if (section.sh_type != SHT_DYNSYM) continue;
        // In a symbol table section, sh_link is the index of the section that holds its names.
        const auto strings =
            at<Elf64_Shdr>(image, header.e_shoff + section.sh_link * header.e_shentsize);
        for (size_t s = 0; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
            const auto sym = at<Elf64_Sym>(image, section.sh_offset + s * sizeof(Elf64_Sym));
            const int type = ELF64_ST_TYPE(sym.st_info), bind = ELF64_ST_BIND(sym.st_info);
            // SHN_UNDEF marks symbols the library imports; the reserved first entry of the table
            // is dropped by the same test.
            if (sym.st_shndx == SHN_UNDEF || type == STT_NOTYPE || type == STT_SECTION) continue;
            if (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) continue;
            const size_t name = strings.sh_offset + sym.st_name;
            if (name < image.size() && !sanitizer_addition(image.c_str() + name))
                names.insert(image.c_str() + name);
        }
    }
    return names;
}

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "  " + n + "\n";
    return out;
}

TEST(Exports, ExactlyTheDeclaredFunctions) {
    const std::set<std::string> declared = declared_names();
    const std::set<std::string> exported = exported_names();
    // An unreadable header would give an empty set, and the check for missing names would then
    // pass with nothing compared.
    ASSERT_GT(declared.size(), 100u) << "the header parse found too little";
    std::set<std::string> missing, extra;
    for (const auto& n : declared)
        if (!exported.count(n)) missing.insert(n);
    for (const auto& n : exported)
        if (!declared.count(n)) extra.insert(n);
    EXPECT_TRUE(missing.empty()) << "declared but not exported:\n" << listed(missing);
    EXPECT_TRUE(extra.empty()) << "exported but not declared:\n" << listed(extra);
}

TEST(Exports, EveryNameResolvesWhenLoaded) {
    // RTLD_NOW binds every function at load time, so an unresolved import fails here and not at a
    // later call.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto& name : declared_names())
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    EXPECT_EQ(dlsym(library, "_ZN3n3d12report_errorEPKc"), nullptr) << "internals stay hidden";
    dlclose(library);
}

} // namespace
