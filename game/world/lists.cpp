// Name lists (TF_list) and file names.
#include "lists.h"

#include <navro.h>

void ListAdd(TF_list& list, const std::string& s) {
    if (list.Count >= kListCapacity) return;
    list.Items[list.Count++] = s;
}

// Empties every slot, not just the first Count, so no old text stays behind.
void ListClear(TF_list& list) {
    for (auto& item : list.Items) item.clear();
    list.Count = 0;
}

// A, B, C becomes B, C, A for -1 and C, A, B for 1. A single item is moved out and back unchanged.
void ListCycle(TF_list& list, int32_t dir) {
    if (list.Count <= 0) return;
    std::string* items = list.Items;
    const int32_t last = list.Count - 1;
    if (dir == -1) {
        std::string first = std::move(items[0]);
        for (int32_t i = 0; i < last; ++i) items[i] = std::move(items[i + 1]);
        items[last] = std::move(first);
    } else if (dir == 1) {
        std::string end = std::move(items[last]);
        for (int32_t i = last; i > 0; --i) items[i] = std::move(items[i - 1]);
        items[0] = std::move(end);
    }
}

TF_list ListFiles(const std::string& mask) {
    TF_list list;
    // The callback gets the list through its user pointer; names beyond the capacity are dropped
    // by ListAdd.
    U_ListFiles(
        mask.c_str(),
        [](const char* name, void* user) { ListAdd(*static_cast<TF_list*>(user), name); }, &list);
    return list;
}

std::string StripExt(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/map" stays whole, while "a/map.wld"
    // gives "a/map".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName;
    return fileName.substr(0, dot);
}
