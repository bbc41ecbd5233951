// The SVG writer over document trees built from the input: groups, compound
// paths and plug-in groups nested at will, paths with any numbers (not
// finite and huge ones too), names of any bytes, hidden art and styles. The
// text must be the same streamed or whole, valid UTF-8 without control
// characters, with every group closed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "kit/internal/host_seam.h"
#include "host/document.h"
#include "host/documents.h"
#include "host/svg_writer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    double number() {
        // Small whole numbers mostly; now and then any eight bytes.
        const std::uint8_t kind = byte();
        if (kind < 200) return static_cast<double>(static_cast<std::int8_t>(byte())) * (kind % 4 == 0 ? 0.37 : 1.0);
        if (kind < 210) return std::numeric_limits<double>::infinity();
        if (kind < 220) return std::numeric_limits<double>::quiet_NaN();
        double v = 0;
        std::uint8_t b[sizeof v] = {};
        for (auto& x : b) x = byte();
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    std::string text() {
        std::string s;
        for (std::uint8_t n = byte() % 12; n > 0; --n) s += static_cast<char>(byte());
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Well-formed UTF-8 with no control characters other than tab and newline.
bool cleanText(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\n' && c != '\t' && c != '\r') return false;
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sim::ArtRef;
    Input in(data, size);
    sim::Documents docs;
    docs.newDocument(1 + in.byte(), 1 + in.byte());
    // Containers open for new art; the layer's is the bottom one.
    std::vector<ArtRef> open{ArtRef{}};
    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        const ArtRef parent = open.back();
        switch (op % 8) {
            case 0:
            case 1: {
                const ArtRef g = op % 8 == 0 ? docs.addGroup(parent, in.text()) : docs.addCompound(parent, in.text());
                if (!g.empty()) open.push_back(g);
                break;
            }
            case 2: {
                const ArtRef p = docs.addPluginGroup(in.byte() & 1 ? "" : "Other Custom Art", parent, in.text());
                if (!p.empty()) open.push_back(docs.resultArt(p));
                break;
            }
            case 3:
                if (open.size() > 1) open.pop_back();
                break;
            case 4:
            case 5: {
                std::vector<sim::HostSegPoint> pts(in.byte() % 6);
                for (auto& s : pts) {
                    s.p = {in.number(), in.number()};
                    const bool curved = in.byte() & 1;
                    s.in = curved ? sim::HostPoint{in.number(), in.number()} : s.p;
                    s.out = curved ? sim::HostPoint{in.number(), in.number()} : s.p;
                }
                sim::PathStyle style;
                style.fillOn = in.byte() & 1;
                style.strokeOn = in.byte() & 1;
                style.stroke.width = in.number();
                docs.addPath(pts, in.byte() & 1, style, parent, in.text());
                break;
            }
            case 6: docs.addLayer(in.text()); break;
            default:
                if (!parent.empty()) docs.setHidden(parent, true);
                break;
        }
    }

    const std::string svg = docs.svg();
    std::ostringstream streamed;
    sim::writeSvg(streamed, *docs.current());
    check(streamed.str() == svg);
    check(cleanText(svg));
    check(count(svg, "<g") == count(svg, "</g>"));
    check(svg.size() >= 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);
    return 0;
}
