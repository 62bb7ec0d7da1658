// The game's folders include one another only downwards, as the layer table of
// docs/game.md says: a file that includes a folder its row does not name fails
// here, and so does a cycle between folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = NV_SOURCE_DIR;

// Backticks are stripped too, because the table may set its names as code. Only the ends are
// trimmed, and a string of nothing but such characters gives an empty one.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t`");
    const size_t last = s.find_last_not_of(" \t`");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// Folder -> what it may include: folder names, or single headers ("world/lists.h").
std::map<std::string, std::set<std::string>> LayerTable() {
    // If the document cannot be opened the loop never runs and the table comes back empty, which
    // the first test reports.
    std::ifstream doc(kSource / "docs/game.md");
    std::map<std::string, std::set<std::string>> table;
    std::string line;
    bool inTable = false;
    while (std::getline(doc, line)) {
        if (line.rfind("| Folder | What it is | May include |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line without a leading bar ends the table, so later tables in the document are
        // not read.
        if (line.rfind("|", 0) != 0) break;
        if (line.rfind("|---", 0) == 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes cells[0] the folder instead of an empty text. From "|
        // `gui` | windows | `world`, `render` |" the third cell is trimmed to "world`, `render";
        // splitting at the comma and trimming again gives "world" and "render".
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
        if (cells.size() < 3) continue;
        // Creates the row even when nothing is allowed, so a folder with only a dash still counts
        // as named.
        std::set<std::string>& allowed = table[cells[0]];
        std::stringstream list(cells[2]);
        for (std::string item; std::getline(list, item, ',');)
            if (Trim(item) != "—") allowed.insert(Trim(item));
    }
    return table;
}

struct Include {
    fs::path file;
    std::string target; // as written
};

std::map<std::string, std::vector<Include>> IncludesByFolder() {
    std::map<std::string, std::vector<Include>> found;
    // Matches only the quoted form; includes in angle brackets are left out of the check.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& folder : fs::directory_iterator(kSource / "game")) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        found[name]; // a folder without includes still has a row
        // Files in nested folders count towards the top folder under "game".
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include))
                    found[name].push_back({entry.path(), m[1]});
        }
    }
    return found;
}

// "world/lists.h" gives "world"; "lists.h" has no slash and gives an empty string, which callers
// take as an include without a folder.
std::string FolderOf(const std::string& target) {
    const size_t slash = target.find('/');
    return slash == std::string::npos ? "" : target.substr(0, slash);
}

TEST(Layers, TheTableNamesEveryFolderOfTheGame) {
    const auto table = LayerTable();
    const auto includes = IncludesByFolder();
    // Stops here, since an empty table would make every folder fail for the same reason.
    ASSERT_FALSE(table.empty()) << "no layer table in docs/game.md";
    for (const auto& [folder, unused] : includes)
        EXPECT_TRUE(table.count(folder)) << "game/" << folder << " has no row in docs/game.md";
    for (const auto& [folder, unused] : table)
        EXPECT_TRUE(includes.count(folder)) << folder << " is in the table but not in game/";
}

TEST(Layers, EveryIncludeFollowsTheLayerTable) {
    const auto table = LayerTable();
    for (const auto& [folder, includes] : IncludesByFolder()) {
        const auto row = table.find(folder);
        if (row == table.end()) continue; // reported above
        for (const Include& inc : includes) {
            const std::string target = FolderOf(inc.target);
            const std::string where = fs::relative(inc.file, kSource).string();
            if (target.empty()) {
                EXPECT_TRUE(fs::exists(inc.file.parent_path() / inc.target))
                    << where << " includes \"" << inc.target
                    << "\", which is not in its own folder: name the folder";
                continue;
            }
            if (target == folder) continue;
            // A row may open a whole folder or just one header: with only "world/lists.h" in it,
            // that header passes and "world/view.h" fails.
            const bool allowed = row->second.count(target) || row->second.count(inc.target);
            EXPECT_TRUE(allowed) << where << " includes " << inc.target << ", but " << folder
                                 << " may not include " << target << " (docs/game.md)";
        }
    }
}

// Works from the real includes and not from the table, so it also catches two folders whose rows
// allow each other.
TEST(Layers, TheFoldersFormNoCycle) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [folder, includes] : IncludesByFolder())
        for (const Include& inc : includes) {
            const std::string target = FolderOf(inc.target);
            // An include within the same folder is no edge, or each such folder would count as a
            // cycle of its own.
            if (!target.empty() && target != folder) edges[folder].insert(target);
        }
    // Depth-first search; a folder met again on the current path closes a cycle.
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        // For a folder without includes this adds an empty entry to the map. Insertion into a
        // std::map leaves iterators valid, so the loops already under way carry on.
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string cycle;
                // The whole path is printed, including the way into the cycle: with a, b, c on the
                // path and c including b, it reads "a -> b -> c -> b".
                for (const std::string& step : path) cycle += step + " -> ";
                ADD_FAILURE() << "cycle: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        // Done is kept apart from on the path, so a folder reached by two separate routes is not
        // taken for a cycle.
        state[folder] = 2;
    };
    for (const auto& [folder, unused] : edges)
        if (state[folder] == 0) visit(folder);
}

} // namespace
