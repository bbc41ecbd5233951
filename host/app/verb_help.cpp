/*
 * Builds the whole help text as one string and returns it; nothing is printed here. A static table
 * maps a script verb to its argument words and description, while the caller's two lists decide
 * which options and verbs appear and in what order. The verbs are walked twice: the first pass
 * measures the typed column, the second writes the lines through addLine, because the padding of
 * the first line already depends on the longest one.
 */
#include "host/app/verb_help.h"

#include <algorithm>
#include <map>

namespace sim {

namespace {

// Both pointers refer to string literals, so they stay good for the life of the process. Neither
// may be null, since helpText turns them into std::string.
struct VerbHelp {
    // Empty for a verb that takes nothing; helpText then leaves out the blank after the verb.
    const char* words;
    const char* what;
};

// Kept beside the reader's table by name; a test holds the two together.
const std::map<std::string, VerbHelp>& verbHelp() {
    // Built on the first call and shared from then on. helpText compares an iterator from one call
    // with end() from another, which is valid only because both calls return this same map. A verb
    // entered twice would keep its first description, and the second would be dropped silently.
    static const std::map<std::string, VerbHelp> help{
        {"answer", {"yes|no|cancel", "the answer to the next question alert"}},
        {"clock", {"Y-M-D [H:M:S]", "the host's clock, UTC, before the plug-in starts (else the machine's)"}},
        {"click", {"X Y", "press and release the mouse button at one point"}},
        {"compound", {"NAME { ... }", "fixture art: a compound path of the paths in the block"}},
        {"deselect", {"", "deselects everything"}},
        {"do-action", {"EVENT", "plays back a recorded action of the plug-in"}},
        {"drag", {"X Y [X Y ...]", "moves the mouse with the button down, a drag event per point"}},
        {"draw-dialog", {"\"TITLE\" PATH", "writes a modal dialog as an SVG picture the next time it shows"}},
        {"draw-panel", {"\"TITLE\" PATH", "writes the panel or dialog as an SVG picture"}},
        {"dump-dialog", {"\"TITLE\" PATH", "writes a modal dialog as text the next time it shows"}},
        {"dump-panel", {"\"TITLE\" PATH", "writes the panel or dialog as text"}},
        {"ellipse", {"NAME CX CY W H [STYLE...]", "fixture art: an ellipse"}},
        {"group", {"NAME { ... }", "fixture art: a group of the art in the block"}},
        {"hide", {"NAME", "hides fixture art"}},
        {"hold", {"[shift] [option] [control] [command]", "the modifier keys held from here on; alone, lets go"}},
        {"isolate", {"NAME", "enters isolation mode on the art, as a double-click does"}},
        {"key", {"up|down|left|right|A..Z|CODE", "presses a key; it goes to the host unless the plug-in bound it"}},
        {"layer", {"\"TITLE\"", "a new layer, which becomes the current one"}},
        {"leave-isolation", {"", "leaves isolation mode"}},
        {"lock", {"NAME", "locks fixture art"}},
        {"menu", {"\"GROUP\" \"ITEM\"", "chooses a menu item of the plug-in"}},
        {"modal", {"\"TITLE\"|next ACT...", "answers the next showing of that dialog (written before the line that shows it)"}},
        {"move", {"X Y", "moves the mouse with no button down"}},
        {"new-document", {"[W H [pt|in|cm|mm|pc|px]]", "opens a new document (800 by 600 points)"}},
        {"other", {"NAME", "fixture art of a kind the plug-in does not handle"}},
        {"panel", {"\"TITLE\" ACT...", "the user's acts on a panel: show, type, click, choose, drag, flyout, color ..."}},
        {"path", {"NAME X,Y X,Y/IX,IY/OX,OY ... [closed] [STYLE...]", "fixture art: a path"}},
        {"plugin", {"NAME [owner=\"...\"] { edit {...} result {...} }", "fixture art: a plug-in group"}},
        {"preference", {"KEY VALUE", "a key of the plug-in's preference file; these lines come first"}},
        {"press", {"X Y", "presses the mouse button"}},
        {"rect", {"NAME LEFT TOP W H [STYLE...]", "fixture art: a rectangle"}},
        {"redo", {"", "Edit > Redo; prints \"redo: TEXT\" on standard error"}},
        {"release", {"X Y", "releases the mouse button"}},
        {"ruler-units", {"pt|in|cm|mm|pc|px", "the document's ruler units"}},
        {"screen", {"W H", "the main screen's size in points"}},
        {"select", {"NAME [POINTS...] | all", "selects fixture art (or some of its points), or all there is"}},
        {"space", {"down|up", "presses or lets go of the space bar"}},
        {"switch-document", {"N", "makes the Nth open document current (1 the first opened)"}},
        {"tool", {"NAME", "chooses a plug-in tool (OrvTool, OrvDrawTool ...) or the host's \"selection\""}},
        {"tool-options", {"NAME", "double-clicks the tool in the toolbox: its options dialog"}},
        {"transform-again", {"", "the host's Transform Again"}},
        {"trust", {"FILE", "web requests trust only this certificate authority file"}},
        {"undo", {"", "Edit > Undo; prints \"undo: TEXT\" on standard error"}},
        {"version", {"N", "the host's major version, before the plug-in starts"}},
        {"wait", {"[SECONDS]", "gives running web requests up to SECONDS (10) and runs their callbacks"}},
        {"write-svg", {"PATH [overlay]", "the document as it stands as SVG (with overlay, the last annotation too)"}},
        {"zoom", {"Z [X Y]", "zooms the view, centred on X Y when given"}},
    };
    return help;
}

// Two columns: what is typed, padded to `width`, then what it does.
void addLine(std::string& out, const std::string& typed, const std::string& what, std::size_t width) {
    // The size test comes before the subtraction because std::size_t would wrap. "click X Y" is 9
    // characters, so at width 40 it gets 31 blanks; text of 40 or more gets a single blank and
    // pushes its description to the right.
    out += "  " + typed + std::string(typed.size() < width ? width - typed.size() : 1, ' ') + what + "\n";
}

}  // namespace

// The strings in an OptionHelp must not be null: words is dereferenced and the others become
// std::string.
std::string helpText(const std::vector<OptionHelp>& options, const std::vector<std::string>& verbs) {
    std::string usage = "usage: orvane-host SCRIPT";
    // --help and --version are left out of the bracketed list because they have a usage line of
    // their own; both still appear under Options if the caller passes them. An option "--out" with
    // words "FILE" adds " [--out FILE]".
    for (const auto& o : options)
        if (std::string(o.name) != "--help" && std::string(o.name) != "--version")
            usage += std::string(" [") + o.name + (*o.words ? std::string(" ") + o.words : "") + "]";
    std::string out = usage + "\n       orvane-host --help | --version\n\n";
    out += "Replays a session script against the plug-in and writes the document as SVG.\n\nOptions:\n";
    for (const auto& o : options) addLine(out, std::string(o.name) + (*o.words ? std::string(" ") + o.words : ""), o.what, 24);
    out += "\nScript actions, one a line (# starts a comment line; \"...\" quotes a word with blanks):\n";
    std::size_t width = 0;
    for (const auto& v : verbs) {
        const auto it = verbHelp().find(v);
        const std::string words = it == verbHelp().end() ? "" : it->second.words;
        // One for the blank between verb and words, two for the gap before the description:
        // "click" with "X Y" needs 5 + 4 + 2 = 11. A verb missing from the table counts with its
        // name alone.
        width = std::max(width, v.size() + (words.empty() ? 0 : words.size() + 1) + 2);
    }
    // Keeps one long entry from pushing all descriptions far right. "path" with its words takes 53
    // characters, so it overruns the column and addLine gives it one blank.
    width = std::min<std::size_t>(width, 40);
    for (const auto& v : verbs) {
        const auto it = verbHelp().find(v);
        if (it == verbHelp().end()) {
            addLine(out, v, "(not described)", width);
            // Must skip the rest of the loop body, which reads through the iterator.
            continue;
        }
        const std::string words = it->second.words;
        addLine(out, v + (words.empty() ? "" : " " + words), it->second.what, width);
    }
    // Explains once the STYLE word that several table entries use.
    out += "\nSTYLE: fill=COLOUR stroke=COLOUR width=W; COLOUR: none, gray(G), cmyk(C,M,Y,K), rgb(R,G,B) or\n"
           "gradient(C,M,Y,K/C,M,Y,K/...). Points are artboard coordinates, y down.\n";
    return out;
}

}  // namespace sim
