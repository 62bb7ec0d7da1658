// Where the compiler's files go: through a kept output whose manifest is
// "data/.levels-manifest". A file on disk that the compiler did not write last (a
// level saved in the editor, a message rewritten by hand) is kept; deleting it
// brings the compiled one back.
#pragma once

#include "kept_output.h"

#include <filesystem>

namespace levelc {

struct Output : meshio::KeptOutput {
    explicit Output(std::filesystem::path runDir)
        : KeptOutput(std::move(runDir), "data/.levels-manifest", "levelc",
                     "changed since it was built; delete it to rebuild") {}
};

} // namespace levelc
