#pragma once
// A session script for orvane-host: plain text, one action a line. Blank
// lines and lines whose first non-blank character is # are passed over
// unread; words are separated by blanks and a word with blanks is written
// in double quotes. A quote never closed stops the run with its column, and
// so does a quote that may have lost its partner (inside a word, or closing
// one with no blank after it) when the words the line then splits into are
// wrong for it.
//
//   preference KEY VALUE        a key of the plug-in's preference file
//                               (extrudeFillMode 4, extrudeApplyWt true
//                               ...), written before the plug-in starts;
//                               these lines come before every other line
//   version N                   the host's major version (before start)
//   clock Y-M-D [H:M:S]         the host's clock, UTC (before start; the
//                               machine's clock otherwise)
//   preference KEY VALUE        a key of the plug-in's preference file,
//                               written before start (VALUE as JSON when it
//                               reads as JSON, else as text)
//   trust FILE                  web requests trust only this certificate
//                               authority file
//   wait [SECONDS]              gives running web requests up to SECONDS
//                               (10) to finish and runs their callbacks
//   answer yes|no|cancel        the answer to the next question alert
//   new-document [W H [UNIT]]   UNIT: pt in cm mm pc px (default 800 600 pt)
//   switch-document N           makes the Nth open document (oldest first)
//                               current
//   layer, path, rect, ellipse, other, group/compound/plugin ... { ... },
//   lock, hide, select NAME [points]
//                               fixture art, as sim::Documents::load reads it;
//                               locked or hidden art cannot be selected
//   select all | deselect       the whole selection (of what can be selected)
//   menu "Group" "Item"         chooses a menu item of the plug-in
//   key up|down|left|right|A..Z|CODE
//                               presses a key; it goes to the host when the
//                               plug-in has not bound it
//   hold [shift] [option] [control] [command]
//                               the modifier keys held from here on; hold
//                               alone lets go of them all
//   transform-again             the host's Transform Again command
//   undo, redo                  Edit > Undo and Redo of the current
//                               document; each prints "undo: TEXT" or
//                               "redo: TEXT" (the step's text) through the
//                               note sink; with nothing to undo or redo the
//                               line fails
//   do-action EVENT             plays back a recorded action
//   write-svg PATH [overlay]    the document as it stands, written as SVG
//                               (put in place once the whole session has
//                               run); with
//                               overlay, the last annotation draw pass too
//   tool NAME                   chooses a plug-in tool by name (OrvTool,
//                               OrvDrawTool ...) or the host's "selection"
//   tool-options NAME           double-clicks the tool in the toolbox: chooses
//                               it and shows its options dialog
//   zoom Z [X Y]                zooms the view, centred on X Y when given
//   screen W H                  the main screen's size in points
//   move X Y                    the mouse moves with no button down
//   press X Y, drag X Y [X Y ...], release X Y
//                               one press of the button; hold and key work
//                               between press and release, while menus,
//                               transform-again, do-action, undo, redo,
//                               tool choices and new or other documents
//                               wait for the release (the line fails)
//   click X Y                   press and release at one point
//   space down|up               presses or lets go of the space bar
//                               (points are artboard coordinates)
//   modal "TITLE" ACT...        answers the next showing of that dialog;
//   modal next ACT...           answers the next dialog whatever its title;
//                               ACT: field "LABEL" TEXT, radio NAME,
//                               check NAME on|off, button NAME, key K, ok,
//                               cancel, cancel-key, label NAME (a click on
//                               a label or picture: its text, tool tip or
//                               #N), color TIP R G B (a colour picked in
//                               the well of that tool tip, "" the first). Written before the line
//                               that shows the dialog. An answer that does
//                               not fit (a title no dialog has while
//                               another dialog shows, a widget the dialog
//                               lacks, a dialog left open), or that no
//                               dialog used, stops the run at the answer's
//                               own line, with the dialog that showed and
//                               what it has; that dialog is cancelled
//   panel "TITLE" ACT ..., dump-panel "TITLE" PATH, draw-panel "TITLE" PATH,
//   dump-dialog "TITLE" PATH, draw-dialog "TITLE" PATH
//                               the user's acts on a panel, the panel as text
//                               or as an SVG picture, a modal dialog so the
//                               next time it shows (host/app/panel_verbs.h)
//
// The plug-in starts before the first line and shuts down after the last.
// A line that is wrong stops the run with its number and what is wrong, and
// nothing is written. A UTF-8 byte-order mark at the start is skipped; a
// line (other than a comment) that is not UTF-8 text is wrong. A new action is one more entry in the table of
// verbs in session_script.cpp, and its line of help in verb_help.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sim {

class Document;
class Host;

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    std::string block;  // a fixture block: the lines up to its closing brace
};

// How a line run on its own ended: it ran; it was refused and nothing was
// done (a word it cannot take, a disabled item, nothing to undo); or it
// ran and failed (the plug-in failed, a dialog's answer did not fit).
enum class LineOutcome { ran, refused, failed };

struct LineResult {
    LineOutcome outcome = LineOutcome::refused;
    std::string message;  // "line N: ..." unless it ran
};

struct SvgOutput {
    std::string path;
    std::string svg;
};

class SessionScript {
public:
    SessionScript();
    ~SessionScript();
    SessionScript(const SessionScript&) = delete;
    SessionScript& operator=(const SessionScript&) = delete;

    // Reads the script; false with `error` ("line N: ...") when a line
    // cannot be read.
    bool parse(const std::string& text, std::string& error);

    // Runs the lines on a started host; false with `error` at the first
    // line that fails. The SVG of each write-svg is collected, not written.
    bool run(Host& host, std::string& error);

    // The same, one line at a time, for a caller that writes the session
    // as it runs it: begin() on a started host, runLine() with each line's
    // text (a fixture block whole, to its closing brace), then end(), which
    // says what the last line left waiting ("" when nothing), as run()
    // does. Lines are numbered from 1 across the calls. Preference, version
    // and clock lines are the caller's to apply before start-up.
    void begin(Host& host);
    LineResult runLine(const std::string& text);
    std::string end();

    // Where write-svg sends the document (and the overlay it asked for,
    // else empty): returns "" or why it cannot
    // write there. Without one, the texts are collected in outputs(), one
    // for each path (a later write of a path replaces the earlier one).
    using SvgSink = std::function<std::string(const std::string& path, const Document& doc, const std::string& overlay)>;
    void setSvgSink(SvgSink sink) { sink_ = std::move(sink); }
    const std::vector<SvgOutput>& outputs() const { return outputs_; }
    // Where dump-panel and draw-panel send their text; without one it is
    // collected in outputs() like the SVG.
    using TextSink = std::function<std::string(const std::string& path, const std::string& text)>;
    void setTextSink(TextSink sink) { textSink_ = std::move(sink); }
    // Where undo and redo print their notes; standard error without one.
    using NoteSink = std::function<void(const std::string& note)>;
    void setNoteSink(NoteSink sink) { noteSink_ = std::move(sink); }
    // Every action the reader knows, in order of name (fixture lines too).
    static std::vector<std::string> verbNames();
    // A line's words as the reader splits them; false with `error` when a
    // quote is not closed.
    static bool words(const std::string& line, std::vector<std::string>& out, std::string& error);
    // The version line, applied before the plug-in starts; 0 when none.
    int hostVersion() const { return version_; }
    // The clock line (seconds since 1970, UTC), applied before start-up.
    bool setsClock() const { return setsClock_; }
    std::int64_t clock() const { return clock_; }
    // The preference lines, KEY and VALUE, in their order.
    const std::vector<std::pair<std::string, std::string>>& preferences() const { return preferences_; }

private:
    struct Running;
    std::unique_ptr<Running> running_;
    int linesRun_ = 0;
    std::vector<ScriptLine> lines_;
    std::vector<SvgOutput> outputs_;
    SvgSink sink_;
    TextSink textSink_;
    NoteSink noteSink_;
    int version_ = 0;
    bool setsClock_ = false;
    std::int64_t clock_ = 0;
    std::vector<std::pair<std::string, std::string>> preferences_;
};

}  // namespace sim
