#pragma once
// Reads the includes of every source of a tree and checks them against a
// table of the directions each folder may include in.
//
// A file's folder is named by where it sits: "kit" (kit/include, the kit's
// public headers), "kit seam" (kit/internal), "kit/src", "host", and the
// plug-in's folders "core/state", "core/plugin", "views", "tools", "solids",
// "panels", "prefs", "startup". A source anywhere else in core/ belongs to
// no floor and is reported as a folder the table does not name. An include is resolved as the compiler would: beside
// the including file first, then from the top of the tree, then in the
// kit's public headers, then in its seam. Includes that resolve nowhere in
// the tree (the standard library, other libraries, generated headers) are
// allowed everywhere; tests/, bench/, fuzz/, build/ and hidden folders are
// not checked.

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// A folder and the folders it may include besides itself.
struct Rule {
    std::string folder;
    std::string what;  // its floor or role, for the README and the messages
    std::vector<std::string> mayInclude;
};

struct Breach {
    enum Kind { NotAllowed, Cycle, UnknownFolder };
    Kind kind;
    std::string from;     // the including folder (the first of a cycle)
    std::string to;       // the included folder (the cycle's path, for a cycle)
    std::string message;  // file, line, the include and the rule it breaks
};

// Every breach in the tree under root, in a stable order.
std::vector<Breach> checkTree(const std::filesystem::path& root, const std::vector<Rule>& rules);

}  // namespace layers
