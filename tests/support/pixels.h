// Pixels read back from the frame: one RGBA colour, printable in test messages.
#pragma once

#include <navro_test.h>

#include <cstdint>
#include <ostream>

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

// The frame's pixel at (x, y), counted from the top-left.
inline Rgba pixel(int32_t x, int32_t y) {
    Rgba c;
    VXT_ReadPixels(x, y, 1, 1, &c.r);
    return c;
}
