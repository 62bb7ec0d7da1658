// The file writing and the thread pool that every generator shares.
#include "assetgen.h"

#include "meshio.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

namespace assetgen {

bool write_file(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code folder;
    // A bare file name has no parent path, so there is no folder to make and the error code stays
    // clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folder);
    std::string error;
    if (!folder && meshio::write_bytes(file, bytes, error)) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return false;
}

void parallel_for(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one worker only, whichever is free next.
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    // hardware_concurrency may return 0, hence the lower bound; 3 items on 16 cores get min(3, 8)
    // = 3 threads.
    const size_t threads =
        std::min<size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
}

} // namespace assetgen
