// Lists of names (TF_list): folder listings and the rows of list boxes, with the
// operations on them and on file names. Plain data that knows nothing of levels,
// so the GUI toolkit can hold its rows in it.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kListCapacity = 1025; // indices 0 ... 1024

struct TF_list {
    std::string Items[kListCapacity];
    int32_t Count = 0;
};

// Adding to a full list does nothing.
void ListAdd(TF_list& list, const std::string& s);
void ListClear(TF_list& list);
// -1 moves the first item to the end, 1 the last to the front; other values nothing.
void ListCycle(TF_list& list, int32_t dir);
// Names (without folder) of the regular files matching mask, in byte order.
TF_list ListFiles(const std::string& mask);
std::string StripExt(const std::string& fileName);
