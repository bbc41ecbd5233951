// Fixtures and inspection of sim::Documents: art built from C++ calls or
// from a few lines of text, art found by name, dictionaries shown as text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "kit/canvas.h"
#include "kit/internal/shapes.h"
#include "kit/internal/utf8_text.h"
#include "host/documents.h"
#include "host/stored_values.h"

namespace sim {

namespace {


// Builds test art in the current document, either through direct calls or from a small line-based
// text language, and prints dictionaries as text. The add methods settle on a parent first, make
// the node in it, and answer with an empty reference when either step is refused. load splits each
// line into words, keeps a stack of open blocks whose top is the parent of new art, and passes
// each statement to those same add methods. Its first error ends the run, and when load set the
// document's mark itself, the changes are taken back before the mark is ended. Everything here
// works on whatever current() gives at the time of the call.
std::string formatReal(double v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart; 0.1f, for example, prints
    // as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Puts a backslash before quotes and backslashes only, so a"b becomes "a\"b"; other characters,
// line breaks included, pass through unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// --- C++ fixtures ---

NodeId Documents::parentOrLayer(ArtRef parent) {
    Document* d = current();
    if (!d) return 0;
    // An empty parent is a request for the default place: the insertion art while the document is
    // in isolation, otherwise the current layer.
    if (parent.empty()) return d->inIsolation() ? d->insertionArt() : d->currentLayer();
    // Node ids mean something only within their own document, so a parent from another document is
    // refused, as is one that cannot hold children. The 0 returned here makes the add methods give
    // up.
    return parent.doc == d->id() && d->isContainer(parent.node) ? parent.node : 0;
}

// Turns a node id into a reference; id 0 or no current document gives an empty one.
ArtRef Documents::place(NodeId n) {
    const Document* d = current();
    return d && n ? d->ref(n) : ArtRef{};
}

ArtRef Documents::addLayer(const std::string& title) {
    Document* d = current();
    return d ? d->ref(d->addLayer(title)) : ArtRef{};
}

// Makes the node first and fills it afterwards. An empty result means that the parent was refused,
// no node could be made, or the points were not accepted.
ArtRef Documents::addPath(const std::vector<HostSegPoint>& pts, bool isClosed, const PathStyle& style, ArtRef parent,
                          const std::string& name) {
    const NodeId p = parentOrLayer(parent);
    if (!p) return {};
    // current() cannot be null here, since parentOrLayer gives 0 when there is no document.
    Document& d = *current();
    const NodeId n = d.newArt(kPath, kInsideBottom, p);
    if (!n) return {};
    // setPoints refuses more than kMaxPoints points. The node already sits in the tree by then, so
    // it is disposed of rather than left behind as an empty path.
    if (!d.setPoints(n, 0, pts)) {
        d.dispose(n);
        return {};
    }
    Node* node = d.edit(n);
    node->closed = isClosed;
    node->name = name;
    const ArtRef ref = d.ref(n);
    setPathStyle(ref, style);
    return ref;
}

// Each point becomes a corner point, so the outline consists of straight segments.
ArtRef Documents::addPolygon(const std::vector<HostPoint>& pts, bool isClosed, const PathStyle& style, ArtRef parent,
                             const std::string& name) {
    std::vector<HostSegPoint> segs;
    for (const auto& p : pts) segs.push_back(kit::internal::cornerPoint(p.x, p.y));
    return addPath(segs, isClosed, style, parent, name);
}

ArtRef Documents::addRect(double left, double top, double width, double height, const PathStyle& style,
                          ArtRef parent, const std::string& name) {
    return addPath(kit::internal::rectPoints(left, top, width, height), true, style, parent, name);
}

ArtRef Documents::addEllipse(double cx, double cy, double width, double height, const PathStyle& style,
                             ArtRef parent, const std::string& name) {
    return addPath(kit::internal::ellipsePoints(cx, cy, width, height), true, style, parent, name);
}

namespace {

// Shared by the group, compound, other and plug-in group calls, which differ only in the type they
// pass. A parent of 0, as parentOrLayer gives for a refused one, yields an empty reference.
ArtRef addContainer(Documents& docs, int type, NodeId parent, const std::string& name) {
    Document* d = docs.current();
    if (!d || !parent) return {};
    const NodeId n = d->newArt(type, kInsideBottom, parent);
    if (!n) return {};
    d->edit(n)->name = name;
    return d->ref(n);
}

}  // namespace

ArtRef Documents::addGroup(ArtRef parent, const std::string& name) {
    return addContainer(*this, kGroup, parentOrLayer(parent), name);
}

ArtRef Documents::addCompound(ArtRef parent, const std::string& name) {
    return addContainer(*this, kCompound, parentOrLayer(parent), name);
}

ArtRef Documents::addOther(ArtRef parent, const std::string& name) {
    return addContainer(*this, kOther, parentOrLayer(parent), name);
}

ArtRef Documents::addPluginGroup(const std::string& owner, ArtRef parent, const std::string& name) {
    const ArtRef a = addContainer(*this, kPluginGroup, parentOrLayer(parent), name);
    // An empty owner is not written, so the node keeps the owner newArt gave it.
    if (!a.empty() && !owner.empty()) current()->edit(a.node)->owner = owner;
    return a;
}

bool Documents::select(ArtRef art, bool on) { return setSelected(art, on); }

// Stops at the first index that is refused; the points before it have been handled by then. An
// empty list succeeds without touching the path.
bool Documents::selectPoints(ArtRef path, const std::vector<int>& indices) {
    for (int i : indices)
        if (!setSegSelection(path, i, kit::internal::SegSelectAnchor)) return false;
    return true;
}

bool Documents::lock(ArtRef art, bool on) { return setLocked(art, on); }
bool Documents::hide(ArtRef art, bool on) { return setHidden(art, on); }

// --- inspection ---

ArtRef Documents::artByName(const std::string& wanted) const {
    const Document* d = current();
    // load takes an empty reference from here as "no art named".
    return d ? d->ref(d->named(wanted)) : ArtRef{};
}

// Writes the dictionary and all it holds on one line, such as {"a": 1, "b": [true, 0.5]}. A
// dictionary whose document or store is not found prints as null.
std::string Documents::dump(DictRef dict) const {
    const Document* d = storeDoc(dict);
    if (!d) return "null";
    // Stores open on the way down, each with the next value to write, so
    // any depth of nesting is safe.
    struct Open {
        const Store* store;
        std::size_t next;
    };
    std::vector<Open> open;
    std::string out;
    // Writes the opening bracket and stacks the store; its values are written by later turns of
    // the loop. A missing store prints null and is not stacked, so no closing bracket follows it.
    auto enter = [&](NodeId id) {
        const Store* s = d->store(id);
        if (!s) {
            out += "null";
            return;
        }
        out += s->isArray ? "[" : "{";
        open.push_back({s, 0});
    };
    enter(dict.id);
    while (!open.empty()) {
        Open& top = open.back();
        const Store& s = *top.store;
        const std::size_t count = s.isArray ? s.elements.size() : s.entries.size();
        // Reached at once for an empty store, which therefore prints as [] or {}.
        if (top.next == count) {
            out += s.isArray ? "]" : "}";
            open.pop_back();
            continue;
        }
        // The position moves on before the value is written, because enter may grow the stack and
        // leave top pointing at freed memory. Neither top nor the position is touched after that.
        const std::size_t i = top.next++;
        if (i > 0) out += ", ";
        if (!s.isArray) out += quoted(s.entries[i].first) + ": ";
        const Value& v = s.isArray ? s.elements[i] : s.entries[i].second;
        // The cases follow the order of the alternatives in Value, so a change of that order has
        // to be made here too.
        switch (v.index()) {
            case 0: out += formatReal(std::get<float>(v)); break;
            case 1: out += std::to_string(std::get<std::int32_t>(v)); break;
            case 2: out += std::get<bool>(v) ? "true" : "false"; break;
            case 3: out += quoted(std::get<std::string>(v)); break;
            case 4: enter(std::get<ArrayId>(v).id); break;
            default: enter(std::get<DictId>(v).id); break;
        }
    }
    return out;
}

// --- the text fixture language ---

namespace {

// Splits a line at spaces, tabs and carriage returns. An unclosed quote sets error and gives no
// words, so the caller has to look at error before treating an empty result as a blank line.
std::vector<std::string> tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word would start: in a#b the # is part of the word.
        if (c == '#') break;
        std::string tok;
        // A word may hold a quoted part (owner="A B"); quotes are dropped.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                const std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) {
                    error = "unclosed quote";
                    return {};
                }
                // Spaces between the quotes stay in the word, so owner="A B" gives the single word
                // owner=A B, and "" on its own gives an empty word.
                tok += line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                tok += line[i++];
            }
        }
        out.push_back(tok);
    }
    return out;
}

bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, which refuses 12pt, and the value must be finite, which
    // refuses inf, nan and 1e999. out may have been written even when the answer is false.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A coordinate or size; `why` says what is wrong when it is not one.
bool coordinate(const std::string& s, double& out, std::string& why) {
    if (!number(s, out)) {
        why = "bad number '" + s + "'";
        return false;
    }
    if (!kit::withinCanvas(out)) {
        why = "'" + s + "' is beyond the 10000000 points a page can hold";
        return false;
    }
    return true;
}

// Splits at sep and reads each piece. An empty piece is not a number, so 1,,2 and 1, both fail;
// out then holds the numbers read before the failure.
bool numbers(const std::string& s, std::vector<double>& out, char sep) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        double v = 0;
        if (!number(s.substr(start, at == std::string::npos ? std::string::npos : at - start), v)) return false;
        out.push_back(v);
        if (at == std::string::npos) return true;
        start = at + 1;
    }
}

// gradient(c,m,y,k/c,m,y,k/...): a new linear gradient of the document,
// its CMYK stops spread evenly from ramp point 0 to 100.
bool gradientColour(const std::string& list, Swatches& swatches, kit::ArtColor& out) {
    std::vector<HostGradientStop> stops;
    std::vector<double> v;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further slash the piece runs to the end of the list, and start then becomes
        // size + 1, which ends the loop. A trailing slash leaves start equal to size, so one more,
        // empty piece is read and refused.
        const std::size_t at = std::min(list.find('/', start), list.size());
        if (!numbers(list.substr(start, at - start), v, ',') || v.size() != 4) return false;
        HostGradientStop stop;
        stop.color.kind = kit::ArtColor::KindCMYK;
        for (std::size_t k = 0; k < 4; ++k) stop.color.values[k] = static_cast<float>(v[k]);
        stops.push_back(stop);
        start = at + 1;
    }
    // One stop alone would make the spread below divide by zero.
    if (stops.size() < 2) return false;
    // Three stops get the ramp points 0, 50 and 100.
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i].rampPoint = static_cast<float>(100.0 * static_cast<double>(i) / static_cast<double>(stops.size() - 1));
    // The gradient is added only once the whole list has been read, so a malformed list leaves
    // none behind in the swatches.
    const HostGradientHandle g = swatches.newGradient();
    swatches.gradient(g)->stops = std::move(stops);
    out = kit::ArtColor::gradient(kit::Gradient::fromHostHandle(g));
    return true;
}

bool colour(const std::string& s, Swatches& swatches, kit::ArtColor& out) {
    using kit::ArtColor;
    if (s == "none") {
        out = ArtColor();
        return true;
    }
    const std::size_t open = s.find('(');
    // An empty word has no parenthesis and returns before back() is called on it.
    if (open == std::string::npos || s.back() != ')') return false;
    const std::string kind = s.substr(0, open);
    if (kind == "gradient") return gradientColour(s.substr(open + 1, s.size() - open - 2), swatches, out);
    std::vector<double> v;
    // For rgb(1,2,3) open is 3 and the size 10, so the five characters from position 4 are read:
    // 1,2,3.
    if (!numbers(s.substr(open + 1, s.size() - open - 2), v, ',')) return false;
    // The count of numbers must fit the kind; cmyk with three values is refused.
    if (kind == "gray" && v.size() == 1) out = ArtColor::gray(v[0]);
    else if (kind == "cmyk" && v.size() == 4) out = ArtColor::cmyk(v[0], v[1], v[2], v[3]);
    else if (kind == "rgb" && v.size() == 3) out = ArtColor::rgb(v[0], v[1], v[2]);
    else return false;
    return true;
}

// A style word; false when it is not one.
bool styleWord(const std::string& w, Swatches& swatches, PathStyle& style, std::string& error) {
    const std::size_t eq = w.find('=');
    // A word without an equals sign, such as a coordinate, goes back to the caller as not a style.
    if (eq == std::string::npos) return false;
    const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
    if (key == "fill" || key == "stroke") {
        kit::ArtColor c;
        if (!colour(value, swatches, c)) {
            error = "bad colour '" + value + "'";
            // True with error set means that the key was recognised but its value was bad. The
            // caller then reports the value instead of trying the word as a coordinate.
            return true;
        }
        if (key == "fill") {
            style.fillOn = !c.isNone();
            style.fill.color = c;
        } else {
            style.strokeOn = !c.isNone();
            style.stroke.color = c;
            // A stroke colour without a width would draw at zero width, so it gets 1. A nonzero
            // width given earlier on the line is kept, and one given later replaces the 1.
            if (style.stroke.width == 0.0) style.stroke.width = 1.0;
        }
        return true;
    }
    if (key == "width") {
        std::string why;
        // The reason from coordinate is dropped: a malformed, too large or negative width gives
        // the same message.
        if (!coordinate(value, style.stroke.width, why) || style.stroke.width < 0) error = "bad width '" + value + "'";
        return true;
    }
    return false;
}

}  // namespace

// Runs the statements in order and returns an empty string on success, otherwise one message
// starting with the number of the line that failed.
std::string Documents::load(const std::string& text) {
    Document* d = current();
    if (!d) return "line 0: no document";
    // When a mark is already set, load works under it and neither takes back nor ends it, even
    // after an error; that is left to whoever set it.
    const bool ownMark = !d->marked();
    if (ownMark) d->mark();

    struct Open {
        ArtRef art;
        std::string kind;  // group, compound, plugin, edit, result
    };
    std::vector<Open> open;
    // Names are kept as UTF-8, whatever bytes the fixture gives.
    std::istringstream in(kit::internal::repairedUtf8(text));
    std::string line, error;
    int lineNo = 0;
    // At the top level this is empty, which parentOrLayer turns into the insertion art or the
    // current layer.
    auto parentRef = [&]() -> ArtRef { return open.empty() ? ArtRef{} : open.back().art; };
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
    };

    // A set error ends the loop here, so a branch may call fail and then continue as well as
    // break.
    while (error.empty() && std::getline(in, line)) {
        ++lineNo;
        std::string tokError;
        std::vector<std::string> t = tokenize(line, tokError);
        if (!tokError.empty()) {
            fail(tokError);
            break;
        }
        if (t.empty()) continue;
        const std::string& cmd = t[0];
        const bool opens = t.back() == "{";
        if (opens) t.pop_back();

        if (cmd == "}") {
            if (open.empty() || t.size() != 1) fail("unmatched '}'");
            else open.pop_back();
            continue;
        }
        // Tested after the closing brace, so that a plug-in block can still be closed.
        if (!open.empty() && open.back().kind == "plugin" && cmd != "edit" && cmd != "result") {
            fail("a plug-in group holds only 'edit {' and 'result {'");
            break;
        }
        if (cmd == "edit" || cmd == "result") {
            if (open.empty() || open.back().kind != "plugin" || !opens || t.size() != 1) {
                fail("'" + cmd + " {' belongs inside 'plugin NAME {'");
                break;
            }
            const ArtRef part = cmd == "edit" ? editArt(open.back().art) : resultArt(open.back().art);
            open.push_back({part, cmd});
            continue;
        }
        if (cmd == "layer") {
            if (t.size() != 2 || !open.empty()) fail("layer needs a title, outside any block");
            else addLayer(t[1]);
            continue;
        }
        if (cmd == "select" || cmd == "lock" || cmd == "hide") {
            if (t.size() < 2) {
                fail(cmd + " needs a name");
                break;
            }
            // Statements run as they are read, so art made by this text has to come before the
            // line that names it.
            const ArtRef a = artByName(t[1]);
            if (a.empty()) {
                fail("no art named '" + t[1] + "'");
                break;
            }
            if (cmd == "lock") lock(a);
            else if (cmd == "hide") hide(a);
            else if (t.size() == 2) select(a);
            else {
                std::vector<int> idx;
                for (std::size_t i = 2; i < t.size(); ++i) {
                    double v = 0;
                    // Negative, fractional and too large values are refused before the cast to
                    // int. Whether the path has that many points is found out later, by
                    // selectPoints.
                    if (!number(t[i], v) || v < 0 || v != std::floor(v) || v >= kMaxPoints) {
                        fail("bad point index '" + t[i] + "'");
                        break;
                    }
                    idx.push_back(static_cast<int>(v));
                }
                // The break above leaves only the inner loop, so error is tested again before
                // anything is selected.
                if (error.empty() && !selectPoints(a, idx)) fail("point index out of range");
            }
            continue;
        }
        if (t.size() < 2) {
            fail("'" + cmd + "' needs a name");
            break;
        }
        const std::string& name = t[1];
        if (cmd == "group" || cmd == "compound" || cmd == "plugin") {
            if (!opens) {
                fail("'" + cmd + "' opens a block: end the line with '{'");
                break;
            }
            std::string owner;
            for (std::size_t i = 2; i < t.size(); ++i) {
                // The prefix owner= is six characters long, and what follows it is the owner. On a
                // group or compound the same word is unexpected.
                if (cmd == "plugin" && t[i].rfind("owner=", 0) == 0) owner = t[i].substr(6);
                else fail("unexpected '" + t[i] + "'");
            }
            if (!error.empty()) break;
            const ArtRef a = cmd == "group"      ? addGroup(parentRef(), name)
                             : cmd == "compound" ? addCompound(parentRef(), name)
                                                 : addPluginGroup(owner, parentRef(), name);
            // The block is stacked only once its art exists, so the statements inside it are never
            // placed under art that was refused.
            if (a.empty()) fail("cannot place '" + name + "' here");
            else open.push_back({a, cmd});
            continue;
        }
        if (opens) {
            fail("'" + cmd + "' opens no block");
            break;
        }
        if (cmd == "other") {
            // The word count is tested first, so a line with extra words adds no art.
            if (t.size() != 2 || addOther(parentRef(), name).empty()) fail("bad 'other' line");
            continue;
        }
        PathStyle style;
        std::vector<std::string> rest;
        // Style words may stand anywhere after the name; the rest keep their order and are read as
        // numbers or points.
        for (std::size_t i = 2; i < t.size() && error.empty(); ++i) {
            std::string styleError;
            if (styleWord(t[i], d->swatches, style, styleError)) {
                if (!styleError.empty()) fail(styleError);
            } else {
                rest.push_back(t[i]);
            }
        }
        if (!error.empty()) break;
        ArtRef made;
        if (cmd == "rect" || cmd == "ellipse") {
            std::vector<double> v;
            for (const auto& w : rest) {
                double x = 0;
                std::string why;
                if (!coordinate(w, x, why)) {
                    fail(why);
                    break;
                }
                v.push_back(x);
            }
            if (!error.empty()) break;
            if (v.size() != 4) {
                fail(cmd + " needs four numbers");
                break;
            }
            // The same four numbers mean different things: left, top, width and height for a rect,
            // but centre x, centre y, width and height for an ellipse.
            made = cmd == "rect" ? addRect(v[0], v[1], v[2], v[3], style, parentRef(), name)
                                 : addEllipse(v[0], v[1], v[2], v[3], style, parentRef(), name);
        } else if (cmd == "path") {
            bool isClosed = false;
            // A line without points is accepted and makes an empty path, since setPoints takes a
            // count of zero.
            std::vector<HostSegPoint> pts;
            for (const auto& w : rest) {
                if (w == "closed") {
                    isClosed = true;
                    continue;
                }
                std::vector<std::string> parts;
                std::size_t start = 0;
                // A point is written x,y or anchor/in/out: 10,20/5,20/15,20 has its anchor at
                // 10,20, its incoming handle at 5,20 and its outgoing one at 15,20.
                for (std::size_t at; (at = w.find('/', start)) != std::string::npos; start = at + 1)
                    parts.push_back(w.substr(start, at - start));
                parts.push_back(w.substr(start));
                HostSegPoint s;
                // Any other count is refused before the loop, which also keeps k within the three
                // places of xy.
                bool ok = parts.size() == 1 || parts.size() == 3;
                HostPoint xy[3];
                std::string why;
                for (std::size_t k = 0; ok && k < parts.size(); ++k) {
                    const std::size_t comma = parts[k].find(',');
                    ok = comma != std::string::npos && coordinate(parts[k].substr(0, comma), xy[k].x, why) &&
                         coordinate(parts[k].substr(comma + 1), xy[k].y, why);
                }
                if (!ok) {
                    // A malformed point is quoted whole, because the faulty half alone would be
                    // hard to find on the line. A coordinate beyond the canvas keeps its own
                    // message.
                    fail(why.empty() || why.rfind("bad number", 0) == 0 ? "bad point '" + w + "'" : why);
                    break;
                }
                s.p = xy[0];
                // A point given by its anchor alone has both handles on the anchor and counts as a
                // corner; one with handles is marked as not a corner.
                s.in = parts.size() == 3 ? xy[1] : xy[0];
                s.out = parts.size() == 3 ? xy[2] : xy[0];
                s.corner = parts.size() == 1;
                pts.push_back(s);
            }
            if (!error.empty()) break;
            // setPoints would refuse such a path too, but the error would then read as a failure
            // to place it.
            if (pts.size() > static_cast<std::size_t>(kMaxPoints)) {
                fail("a path holds at most " + std::to_string(kMaxPoints) + " points, not " +
                     std::to_string(pts.size()));
                break;
            }
            made = addPath(pts, isClosed, style, parentRef(), name);
        } else {
            fail("unknown statement '" + cmd + "'");
            break;
        }
        if (made.empty()) fail("cannot place '" + name + "' here");
    }
    // The line given is the last one read, not the one that opened the block.
    if (error.empty() && !open.empty()) error = "line " + std::to_string(lineNo) + ": missing '}'";
    if (ownMark) {
        // Taking back comes before endMark, while the mark set above still stands.
        if (!error.empty()) d->takeBack();
        d->endMark();
    }
    return error;
}

}  // namespace sim
