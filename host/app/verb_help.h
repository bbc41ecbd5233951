#pragma once
// What orvane-host --help says: the command line's options and, for every
// action the script reader knows (SessionScript::verbNames), the words it
// takes and what it does, one line each.

#include <string>
#include <vector>

namespace sim {

struct OptionHelp {
    const char* name;   // "--out"
    const char* words;  // what follows it, "" for none
    const char* what;
};

// The help text: usage, the options, then one line for each of `verbs`
// (a verb with no description says so, which a test catches).
std::string helpText(const std::vector<OptionHelp>& options, const std::vector<std::string>& verbs);

}  // namespace sim
