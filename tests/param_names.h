#pragma once
// Names for the rows of value-parameterised tests, so CTest lists
// "B30_Cm30" rather than a dump of the row's bytes.

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <string>

namespace orv::test {

// Numbers joined by "_", each as short as it reads exactly: "m" stands for
// the minus sign and "p" for the decimal point.
inline std::string paramName(std::initializer_list<double> values, const std::string& prefix = "") {
    std::string name = prefix;
    for (const double v : values) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        if (!name.empty()) name += '_';
        for (const char* c = buf; c != end; ++c) {
            if (*c == '-') name += 'm';
            else if (*c == '.') name += 'p';
            else if (*c != '+') name += *c;
        }
    }
    return name;
}

// A row named by its description: its letters and digits only.
struct ByWhat {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    }
};

}  // namespace orv::test
