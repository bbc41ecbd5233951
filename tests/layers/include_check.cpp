/*
 * Checks a source tree against a table that says which folders may include which. It first
 * collects the sources of the folders that have a row, reporting folders without one, then
 * resolves every include directive to a file in the tree and compares the two folders with the
 * rule. The includes between folders, allowed or not, also form a graph that is searched for
 * cycles. Paths are handled relative to the root with forward slashes, because the folder of a
 * file is read from the start of that text.
 */
#include "tests/layers/include_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace layers {

namespace fs = std::filesystem;

namespace {

// Compared with top-level names, so a folder called tests deeper in the tree is still checked.
const std::vector<std::string> uncheckedFolders = {"tests", "bench", "fuzz"};

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The folder of a path relative to the root, or none outside the checked ones.
std::optional<std::string> folderOf(const std::string& rel) {
    // The first match wins, so the longer kit prefixes must come before the plain one; otherwise
    // kit/include/ would count as kit/src.
    if (startsWith(rel, "kit/include/")) return "kit";
    if (startsWith(rel, "kit/internal/")) return "kit seam";
    if (startsWith(rel, "kit/")) return "kit/src";
    if (startsWith(rel, "host/")) return "host";
    if (startsWith(rel, "core/state/")) return "core/state";
    if (startsWith(rel, "core/plugin/")) return "core/plugin";
    const auto slash = rel.find('/');
    // A file directly in the root belongs to no folder.
    if (slash == std::string::npos) return std::nullopt;
    const std::string top = rel.substr(0, slash);
    for (const char* f : {"views", "tools", "solids", "panels", "prefs", "startup"})
        if (top == f) return top;
    return std::nullopt;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    // The overload with an error code answers false on a failed lookup instead of throwing, so a
    // bad candidate path is simply passed over.
    return fs::is_regular_file(p, ec);
}

// Where an include lands, relative to the root; none when outside the tree.
std::optional<std::string> resolve(const fs::path& root, const fs::path& includer, const std::string& spelling,
                                   bool quoted) {
    std::vector<fs::path> candidates;
    // A quoted include is looked up beside the including file first, as compilers do; one in angle
    // brackets is not.
    if (quoted) candidates.push_back(includer.parent_path() / spelling);
    for (const char* base : {"", "kit/include", "kit/internal"}) candidates.push_back(root / base / spelling);
    for (const fs::path& c : candidates) {
        if (!isRegularFile(c)) continue;
        // Normalizing removes the dots, so kit/src/../internal/a.h is judged as kit/internal/a.h.
        // A relative path that still starts with two dots lies outside the root.
        const fs::path rel = c.lexically_normal().lexically_relative(root.lexically_normal());
        if (rel.empty() || startsWith(rel.generic_string(), "..")) return std::nullopt;
        return rel.generic_string();
    }
    // Standard headers such as <map> normally end here and are not checked.
    return std::nullopt;
}

struct Include {
    std::string file;  // relative to the root
    int line;
    std::string spelling;
    std::string target;  // relative to the root
};

std::vector<Include> includesOf(const fs::path& root, const fs::path& file) {
    // Group 1 is the opening quote or bracket, group 2 the path. The pattern is anchored to the
    // start of the line, so a directive behind // does not match. Static, so that it is compiled
    // once and not per file.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    const std::string rel = file.lexically_relative(root).generic_string();
    // The count is advanced in the loop header, so lines skipped by continue still count and
    // messages show the true line.
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (!std::regex_search(text, m, directive)) continue;
        const auto target = resolve(root, file, m[2].str(), m[1].str() == "\"");
        if (target) out.push_back({rel, line, m[2].str(), *target});
    }
    return out;
}

std::string listOf(const Rule& rule) {
    std::string out;
    for (const auto& f : rule.mayInclude) out += f + ", ";
    // Cuts the last comma and space: kit and host give "kit, host and its own folder".
    return out.empty() ? "its own folder" : out.substr(0, out.size() - 2) + " and its own folder";
}

// Folders that reach each other: each group of two or more, as a path.
std::vector<std::vector<std::string>> cyclesOf(const std::map<std::string, std::set<std::string>>& edges) {
    std::set<std::string> nodes;
    for (const auto& [from, tos] : edges) {
        nodes.insert(from);
        // Targets are added as well, since a folder that includes nothing has no entry of its own
        // in edges.
        nodes.insert(tos.begin(), tos.end());
    }
    // Starts with the direct includes and grows to everything reachable. The middle folder k must
    // be the outermost loop, so that paths through earlier folders are complete when k is tried.
    std::map<std::string, std::set<std::string>> reach = edges;
    // Closure; a handful of folders, so the plain triple loop will do.
    for (const auto& k : nodes)
        for (const auto& i : nodes)
            if (reach[i].count(k))
                for (const auto& j : reach[k]) reach[i].insert(j);
    std::vector<std::vector<std::string>> cycles;
    std::set<std::string> placed;
    for (const auto& n : nodes) {
        // A folder that reaches itself lies on a cycle. For a -> b -> c -> a the whole group is
        // found at a, and placed keeps b and c from reporting it again.
        if (placed.count(n) || !reach[n].count(n)) continue;
        std::vector<std::string> group;
        for (const auto& m : nodes)
            if (m == n || (reach[n].count(m) && reach[m].count(n))) group.push_back(m);
        if (group.size() < 2) continue;
        placed.insert(group.begin(), group.end());
        cycles.push_back(group);
    }
    return cycles;
}

}  // namespace

// Breaches come out as unknown folders first, then forbidden includes, then cycles. The table
// points into rules, and a later row for the same folder replaces an earlier one.
std::vector<Breach> checkTree(const fs::path& root, const std::vector<Rule>& rules) {
    std::map<std::string, const Rule*> table;
    for (const Rule& r : rules) table[r.folder] = &r;

    std::vector<Breach> breaches;
    std::vector<fs::path> files;
    std::set<std::string> unknown;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || startsWith(name, ".") || name == "build") continue;
        if (std::find(uncheckedFolders.begin(), uncheckedFolders.end(), name) != uncheckedFolders.end()) continue;
        for (const auto& e : fs::recursive_directory_iterator(top.path())) {
            if (!e.is_regular_file() || !isSource(e.path())) continue;
            const std::string rel = e.path().lexically_relative(root).generic_string();
            const auto folder = folderOf(rel);
            // Only files whose folder has a row are kept, which is what lets the loop below
            // dereference folderOf and call table.at without a check.
            if (folder && table.count(*folder)) {
                files.push_back(e.path());
            } else if (unknown.insert(folder.value_or(name)).second) {
                // Reported once per folder, with the first file met as the example. A source in
                // core/ outside state and plugin has no folder, so the top-level name core is
                // used.
                breaches.push_back({Breach::UnknownFolder, folder.value_or(name), "",
                                    rel + ": " + folder.value_or(name) +
                                        "/ holds sources but has no row in the table of allowed includes"});
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the breaches and the examples
    // repeatable.
    std::sort(files.begin(), files.end());

    // First include seen for each direction between two folders.
    std::map<std::pair<std::string, std::string>, Include> examples;
    for (const fs::path& file : files) {
        for (const Include& inc : includesOf(root, file)) {
            const std::string from = *folderOf(inc.file);
            const auto to = folderOf(inc.target);
            if (!to || *to == from) continue;
            // Recorded before the rule is consulted, because two includes that are each allowed
            // can still close a cycle. emplace keeps the entry already there, hence the first
            // example.
            examples.emplace(std::make_pair(from, *to), inc);
            const Rule& rule = *table.at(from);
            // Names are compared whole and nothing is inherited: a row that allows kit does not
            // thereby allow kit seam.
            if (std::find(rule.mayInclude.begin(), rule.mayInclude.end(), *to) != rule.mayInclude.end()) continue;
            breaches.push_back({Breach::NotAllowed, from, *to,
                                inc.file + ":" + std::to_string(inc.line) + " includes \"" + inc.spelling + "\" (" +
                                    *to + "), but " + from + " (" + rule.what + ") may include only " +
                                    listOf(rule)});
        }
    }

    std::map<std::string, std::set<std::string>> edges;
    // Only the folder pairs matter for the search; the example includes are looked up again for
    // the message.
    for (const auto& [direction, inc] : examples) edges[direction.first].insert(direction.second);
    for (const auto& group : cyclesOf(edges)) {
        std::string path, message = "the folders ";
        for (const auto& f : group) path += (path.empty() ? "" : " <-> ") + f;
        message += path + " include each other:";
        for (const auto& [direction, inc] : examples)
            if (std::count(group.begin(), group.end(), direction.first) &&
                std::count(group.begin(), group.end(), direction.second))
                message += "\n    " + inc.file + ":" + std::to_string(inc.line) + " includes \"" + inc.spelling + "\"";
        // A cycle has no single culprit, so it is filed under the alphabetically first folder,
        // with the joined path in place of a target.
        breaches.push_back({Breach::Cycle, group.front(), path, message});
    }
    return breaches;
}

}  // namespace layers
