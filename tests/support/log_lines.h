// Counting the engine's log by kind: VXT_LogText holds one "kind: text" line per
// message since VXT_Open or the last VXT_ClearLog.
#pragma once

#include <navro_test.h>

#include <string>

// Lines of one kind ("error", "info").
inline int count_log_lines(const char* kind) {
    const std::string log = VXT_LogText(), tag = std::string(kind) + ": ";
    int n = 0;
    for (size_t line = 0; line < log.size();) {
        n += log.compare(line, tag.size(), tag) == 0;
        const size_t end = log.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return n;
}
