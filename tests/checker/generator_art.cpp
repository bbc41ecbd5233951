// The art a person draws: shapes with the fills and strokes of a drawing,
// groups and compound paths with locked and hidden members, other plug-ins'
// groups, layers.
#include <algorithm>

#include "tests/checker/generator.h"
#include "tests/checker/host_view.h"

namespace checker {

// The result starts with a space, so callers append it straight to a shape line. Fill and stroke
// are drawn apart: a tenth of shapes name no fill and three tenths no stroke, so about 3% get an
// empty string. Colour parts move in tenths, since below(11) gives 0 to 10.
std::string Generator::style() {
    std::string s;
    const double r = rng_.real(0.0, 1.0);
    if (r < 0.45)
        s = " fill=cmyk(" + number(rng_.below(11) / 10.0) + "," + number(rng_.below(11) / 10.0) + "," +
            number(rng_.below(11) / 10.0) + ",0)";
    else if (r < 0.6)
        s = " fill=gray(" + number(rng_.below(11) / 10.0) + ")";
    else if (r < 0.7)
        s = " fill=rgb(" + number(rng_.below(11) / 10.0) + "," + number(rng_.below(11) / 10.0) + ",0.5)";
    else if (r < 0.8)
        s = " fill=gradient(0.8,0.2,0,0/0,0,0,0/0.8,0.2,0,0)";
    else if (r < 0.9)
        s = " fill=none";
    if (rng_.chance(0.7)) {
        // Width 1 is listed twice to make it twice as likely as each of the others.
        static const char* const widths[] = {"0.5", "1", "1", "2", "4"};
        s += std::string(rng_.chance(0.6) ? " stroke=gray(1)" : " stroke=gray(0)") + " width=" + widths[rng_.below(5)];
    }
    return s;
}

std::string Generator::shapeLine(const View& v, const std::string& name) {
    // On a page 800 wide the width runs from 8 to about 267; the lower bound of 20 keeps the range
    // valid on tiny pages. The position is then drawn from what is left, so a shape 200 wide
    // starts between 0 and 600 and stays on the page.
    const double w = rng_.real(8.0, std::max(20.0, v.width / 3.0));
    const double h = rng_.real(8.0, std::max(20.0, v.height / 3.0));
    const double x = rng_.real(0.0, std::max(1.0, v.width - w));
    const double y = rng_.real(0.0, std::max(1.0, v.height - h));
    const double r = rng_.real(0.0, 1.0);
    // A rect line takes the corner, while the ellipse line takes the centre: x 100 and width 50
    // give 125.
    if (r < 0.4) return "rect " + name + " " + number(x) + " " + number(y) + " " + number(w) + " " + number(h) + style();
    if (r < 0.65)
        return "ellipse " + name + " " + number(x + w / 2) + " " + number(y + h / 2) + " " + number(w) + " " + number(h) +
               style();
    // A path of straight and curved segments, open or closed.
    const std::size_t n = 2 + rng_.below(5);
    std::string line = "path " + name;
    for (std::size_t i = 0; i < n; ++i) {
        const double px = x + rng_.real(0.0, w), py = y + rng_.real(0.0, h);
        line += " " + number(px) + "," + number(py);
        // The two handles lie at equal distances on opposite sides, so the curve runs smoothly
        // through the point: 100,100 with offsets 10 and 5 gives "100,100/90,95/110,105". Handles
        // may reach up to 20 outside the box.
        if (rng_.chance(0.25)) {
            const double dx = rng_.real(-20.0, 20.0), dy = rng_.real(-20.0, 20.0);
            line += "/" + number(px - dx) + "," + number(py - dy) + "/" + number(px + dx) + "," + number(py + dy);
        }
    }
    // Two points are left open; closing needs at least three.
    if (n > 2 && rng_.chance(0.6)) line += " closed";
    return line + style();
}

std::string Generator::artLine(const View& v) {
    const double r = rng_.real(0.0, 1.0);
    // The letter is chosen apart from the shape, so a name beginning with "r" may belong to an
    // ellipse or a path.
    if (r < 0.62) return shapeLine(v, newName(rng_.chance(0.5) ? "r" : "p"));
    if (r < 0.8) {
        // A group of two or three, a member now and then locked or hidden,
        // now and then a group inside it.
        const std::string name = newName("g");
        // The whole block, line breaks included, becomes the text of one PlannedLine in make().
        std::string block = "group " + name + " {\n";
        std::vector<std::string> members;
        const std::size_t n = 2 + rng_.below(2);
        for (std::size_t i = 0; i < n; ++i) {
            members.push_back(newName(name + "m"));
            if (rng_.chance(0.12)) {
                // The wrapped shape keeps its place in members, so the lock or hide line after the
                // loop can reach into the inner group: with g1 outside, it may name g1m2 inside
                // g1g3.
                const std::string inner = newName(name + "g");
                block += " group " + inner + " {\n  " + shapeLine(v, members.back()) + "\n  " +
                         shapeLine(v, newName(inner + "m")) + "\n }\n";
            } else {
                block += " " + shapeLine(v, members.back()) + "\n";
            }
        }
        if (rng_.chance(0.35)) block += std::string(rng_.chance(0.5) ? " lock " : " hide ") + rng_.pick(members) + "\n";
        return block + "}";
    }
    if (r < 0.92) {
        // A ring or a framed window: compound paths of two members.
        const std::string name = newName("c");
        // The centre stays half the size from each edge: size 100 on a page 800 wide allows 50 to
        // 750. The larger upper bounds keep the ranges from turning over on small pages.
        const double size = rng_.real(30.0, std::max(40.0, std::min(v.width, v.height) / 3.0));
        const double cx = rng_.real(size / 2, std::max(size / 2 + 1, v.width - size / 2));
        const double cy = rng_.real(size / 2, std::max(size / 2 + 1, v.height - size / 2));
        const std::string shape = rng_.chance(0.6) ? "ellipse " : "rect ";
        // Drawn once, so both members carry the same fill and stroke.
        const std::string st = style();
        // Both members share a centre, and a rect has to be shifted back by half its size: at
        // centre 300, size 100 starts at 250 and the inner 50 at 275, leaving an even frame.
        auto member = [&](const std::string& m, double s) {
            return shape == "ellipse " ? " ellipse " + m + " " + number(cx) + " " + number(cy) + " " + number(s) + " " +
                                             number(s) + st
                                       : " rect " + m + " " + number(cx - s / 2) + " " + number(cy - s / 2) + " " +
                                             number(s) + " " + number(s) + st;
        };
        const std::string outer = newName(name + "o"), inner = newName(name + "i");
        std::string block = "compound " + name + " {\n" + member(outer, size) + "\n" + member(inner, size / 2) + "\n";
        if (rng_.chance(0.15)) block += std::string(rng_.chance(0.5) ? " lock " : " hide ") + inner + "\n";
        return block + "}";
    }
    if (r < 0.98) {
        // Another plug-in's group: its edit art and the result it shows.
        const std::string name = newName("x");
        static const char* const owners[] = {"Other Effect", "Warp Maker", "Shadow Kit"};
        // The edit art and the result are drawn independently, so the result bears no relation to
        // its source.
        return "plugin " + name + " owner=" + quoted(owners[rng_.below(3)]) + " {\n edit {\n  " +
               shapeLine(v, newName(name + "e")) + "\n }\n result {\n  " + shapeLine(v, newName(name + "r")) +
               "\n }\n}";
    }
    return "other " + newName("o");
}

std::string Generator::seamArtLine(const View& v) {
    if (rng_.chance(0.5)) {
        // A compound path whose first member is a group.
        const std::string name = newName("c"), inner = newName(name + "g");
        // The group is written before the plain shape because its place as first member is the
        // point of this case.
        return "compound " + name + " {\n group " + inner + " {\n  " + shapeLine(v, newName(inner + "m")) + "\n }\n " +
               shapeLine(v, newName(name + "m")) + "\n}";
    }
    // Another plug-in's group whose edit art is partly locked or hidden,
    // inside a group of the person's own.
    const std::string group = newName("g"), x = newName("x");
    // Only the second edit shape is locked or hidden, so the group holds both reachable and barred
    // edit art. The line doing it follows the plugin block and finds the shape by name, which
    // relies on newName() not repeating itself.
    const std::string kept = newName(x + "e"), locked = newName(x + "e");
    static const char* const owners[] = {"Other Custom Art", "Warp Maker", "Shadow Kit"};
    return "group " + group + " {\n plugin " + x + " owner=" + quoted(owners[rng_.below(3)]) + " {\n  edit {\n   " +
           shapeLine(v, kept) + "\n   " + shapeLine(v, locked) + "\n  }\n  result {\n   " +
           shapeLine(v, newName(x + "r")) + "\n  }\n }\n " + shapeLine(v, newName(group + "m")) + "\n " +
           (rng_.chance(0.5) ? "lock " : "hide ") + locked + "\n}";
}

}  // namespace checker
