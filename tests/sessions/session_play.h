#pragma once
// A session script played through orvane-host in a folder of its own, and
// what the user saw of it: the SVGs it wrote, the paths they draw, the undo
// and redo notes and the alerts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sessions/host_run.h"

namespace orv::test {

struct Played {
    std::shared_ptr<TempFolder> folder = std::make_shared<TempFolder>();
    HostRun run;

    std::string svg(const std::string& name) const { return contents(folder->path / name); }
    // The lines of the output that start with the prefix ("undo: ",
    // "alert: "), the prefix left off.
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    // The alerts, less the welcome a first start shows.
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const std::string& a : lines("alert: "))
            if (a.rfind("Welcome", 0) != 0) out.push_back(a);
        return out;
    }
};

// Plays the script; the output is written to out.svg.
inline Played play(const std::string& script) {
    Played p;
    const fs::path file = p.folder->write("s.orv", script);
    fs::create_directories(p.folder->path / "home");
    p.run = runHost(quoted(file) + " --out out.svg --home " + quoted(p.folder->path / "home"), "2>&1", p.folder->path);
    return p;
}

// The numbers a path's outline is written with.
inline std::vector<double> numbersIn(const std::string& d) {
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
    std::vector<double> out;
    for (auto n = std::sregex_iterator(d.begin(), d.end(), number); n != std::sregex_iterator(); ++n)
        out.push_back(std::strtod(n->str().c_str(), nullptr));
    return out;
}

// The numbers of each named path's outline in an SVG, by name, in the
// order the SVG draws them.
inline std::map<std::string, std::vector<std::vector<double>>> pathsOf(const std::string& svg) {
    std::map<std::string, std::vector<std::vector<double>>> out;
    static const std::regex path(R"re(<path data-name="([^"]*)" d="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it)
        out[(*it)[1]].push_back(numbersIn((*it)[2]));
    return out;
}

// Every coordinate of every path the SVG draws, named or not.
inline std::vector<double> drawnCoordinates(const std::string& svg) {
    std::vector<double> out;
    static const std::regex path(R"re(<path[^>]* d="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
        const std::vector<double> xs = numbersIn((*it)[1]);
        out.insert(out.end(), xs.begin(), xs.end());
    }
    return out;
}

inline void expectSameOutline(const std::vector<double>& got, const std::vector<double>& want, double tol,
                              const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " at " << i;
}

}  // namespace orv::test
