/*
 * Runs a checker session in a forked child, so that a crash or hang there becomes a breach in the
 * parent's result instead of ending the checker. The child sends one-line records through a pipe
 * as it goes; inChild() rebuilds the script and breaches from them and takes a final Z record as
 * the sign of a normal end. generateIsolated() and replayIsolated() differ in the work they pass
 * and in whether the script is known beforehand. prepareCatalog() uses the same record form to
 * carry the catalog from a child into the parent.
 */
#include "tests/checker/isolated.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "tests/checker/catalog.h"
#include "tests/checker/generator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace checker {

namespace {

// Records: a kind letter, then the text with \ and line ends escaped.
std::string escape(const std::string& s) {
    // Doubling the backslash keeps a text that holds a backslash and an n apart from an escaped
    // line end.
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Each pair is consumed whole, so a doubled backslash followed by n gives a backslash and
        // an n. A single backslash at the very end has no partner and is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Writes straight to the descriptor with no buffer of its own, so records sent before a crash are
// already in the pipe. It does not own the descriptor.
class Writer {
public:
    explicit Writer(int fd) : fd_(fd) {}
    void record(char kind, const std::string& text) {
        const std::string line = kind + escape(text) + "\n";
        // A pipe may take only part of a long record, so the rest is sent from where the last
        // write stopped. On any error but an interruption the remainder is dropped silently.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
};

std::size_t residentOf(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t pages = 0, resident = 0;
    // The second number in statm is the resident page count: 2560 pages of 4096 bytes make
    // 10485760. If the process is gone, both stay 0.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void writeBreaches(Writer& w, const std::vector<Breach>& found) {
    // The message goes last because it may hold tabs itself: the reader splits at the first three
    // only.
    for (const Breach& b : found) w.record('B', b.invariant + "\t" + std::to_string(b.line) + "\t" + b.kind + "\t" + b.message);
}

// Leaks the sanitizer finds once the session is over are a breach too.
void leakCheck(Writer& w, std::size_t lines) {
#if defined(__SANITIZE_ADDRESS__)
    // Has to be called by hand, because the child leaves through _exit, which skips the check at
    // normal exit. The recoverable form reports leaks and lets the child go on to send its breach.
    if (__lsan_do_recoverable_leak_check() != 0)
        writeBreaches(w, {Breach{"crash-hang", "the leak sanitizer found memory the session lost", lines, "leak"}});
#else
    (void)w;
    (void)lines;
#endif
}

// Runs `work` in a child; the parent reads its records, bounds the time
// between them, and tells how the child ended.
IsolatedResult inChild(const std::function<void(Writer&)>& work, const Script& known, double lineSeconds) {
    // A known script stands in the result from the start; an empty one is filled in from the
    // child's records.
    IsolatedResult result;
    result.script = known;
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        result.breaches.push_back(
            Breach{"crash-hang", "no pipe for a child process: " + std::string(std::strerror(errno)), 0, "crash"});
        return result;
    }
    // Output still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::close(err[0]);
        ::dup2(err[1], STDERR_FILENO);
        Writer w(out[1]);
        work(w);
        // Sent only once the work has returned; without it the parent treats the run as a crash or
        // hang.
        w.record('Z', "");
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends had to be closed first: while it held one, reading would never reach
    // the end of the pipe, even with the child dead.
    std::string buffer, errors, current;
    std::vector<std::string> kept;
    std::size_t tried = 0;
    bool ended = false, timedOut = false, sawScript = false;
    // Twice the line's limit plus five seconds: a limit of 10 s gives 25000 ms. This bounds the
    // silence between outputs, not the whole run.
    const int waitMs = static_cast<int>(lineSeconds * 2000.0) + 5000;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    bool outOpen = true, errOpen = true;
    while (outOpen) {
        // Output on either pipe restarts the wait. Once standard error has closed, only the first
        // entry is polled, since a closed pipe would be reported ready every time.
        const int ready = ::poll(fds, errOpen ? 2 : 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // Sampled only when the child has sent something, so a peak between two outputs can go
        // unseen.
        result.peakBytes = std::max(result.peakBytes, residentOf(pid));
        char chunk[65536];
        // Drained along with the records, since a child that filled this pipe would block in its
        // write and look hung.
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = ::read(err[0], chunk, sizeof chunk);
            if (n <= 0) errOpen = false;
            else errors.append(chunk, static_cast<std::size_t>(n));
            // Bounds the memory a noisy child can cost: past 64000 bytes only the latest 32000
            // stay.
            if (errors.size() > 64000) errors.erase(0, errors.size() - 32000);
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) {
            outOpen = false;
            break;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        // A read may end in the middle of a record, so the unfinished tail stays in the buffer for
        // the next one. Text has its line ends escaped, so a raw one always closes a record: in
        // "Lab" plus a line end, `end` is 3 and the text is "ab".
        for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
            const char kind = buffer[0];
            const std::string text = unescape(buffer.substr(1, end - 1));
            buffer.erase(0, end + 1);
            switch (kind) {
                case 'P': {
                    const std::size_t tab = text.find('\t');
                    result.script.preferences.emplace_back(text.substr(0, tab), text.substr(tab + 1));
                    break;
                }
                case 'L':
                    // Remembered until the line is reported kept, so that a crash in between can
                    // name it.
                    current = text;
                    ++tried;
                    break;
                case 'K': kept.push_back(text); current.clear(); break;
                case 'X': current.clear(); break;
                case 'S':
                    // The first S record drops the lines the result began with; the child's own
                    // final script takes their place.
                    if (!sawScript) result.script.lines.clear();
                    sawScript = true;
                    result.script.lines.push_back(text);
                    break;
                case 'B': {
                    // For "undo", "12", "drawing" and a message joined by tabs, a, b and c are 4,
                    // 7 and 15.
                    const std::size_t a = text.find('\t'), b = text.find('\t', a + 1), c = text.find('\t', b + 1);
                    result.breaches.push_back(Breach{text.substr(0, a), text.substr(c + 1),
                                                     static_cast<std::size_t>(std::stoul(text.substr(a + 1, b - a - 1))),
                                                     text.substr(b + 1, c - b - 1)});
                    break;
                }
                case 'I': result.valid = false; result.invalidBecause = text; break;
                case 'E': result.stoppedBecause = text; break;
                case 'T': result.linesTried = std::stoul(text); break;
                case 'Z': ended = true; break;
                default: break;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What the child wrote on its standard error: its last lines, for the
    // report of a crash (a sanitizer's, say).
    while (errOpen) {
        char chunk[65536];
        const ssize_t n = ::read(err[0], chunk, sizeof chunk);
        if (n <= 0) break;
        errors.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    ::close(err[0]);
    // The exit status is not consulted here: the Z record alone tells that all the work was done
    // and reported.
    if (ended && !timedOut) return result;
    // The child crashed or hung: the script is what it kept, with the line
    // it was running.
    if (!sawScript && known.lines.empty()) result.script.lines = kept;
    // The line that was running goes last, so that replaying the script reaches it too. A known
    // script is left as it was given.
    if (!current.empty() && known.lines.empty()) result.script.lines.push_back(current);
    // For a generated script the breach is put at its last line; for a known one, at the count of
    // lines begun.
    const std::size_t at = known.lines.empty() ? result.script.lines.size() : tried;
    std::string how = timedOut ? "the line ran past " + std::to_string(waitMs / 1000) + " s without an end (killed)"
                      : WIFSIGNALED(status) ? "the process ended with signal " + std::to_string(WTERMSIG(status)) +
                                                  " (" + strsignal(WTERMSIG(status)) + ")"
                                            : "the process ended with status " + std::to_string(WEXITSTATUS(status));
    if (!current.empty()) how += " while running: " + current;
    std::string summary;
    // Runs once at most: takes the first SUMMARY line, as sanitizers print it, up to its line end
    // or the end of the text.
    for (std::size_t pos = errors.find("SUMMARY:"); pos != std::string::npos; pos = std::string::npos)
        summary = errors.substr(pos, errors.find('\n', pos) - pos);
    if (summary.empty() && !errors.empty()) {
        // With no such line, the last 600 bytes of standard error stand in.
        summary = errors.substr(errors.size() > 600 ? errors.size() - 600 : 0);
        if (summary.size() > 0 && summary.back() == '\n') summary.pop_back();
    }
    result.breaches.push_back(
        Breach{"crash-hang", how + (summary.empty() ? "" : "\n    " + summary), at, timedOut ? "hang" : "crash"});
    return result;
}

}  // namespace

bool prepareCatalog(std::string& why) {
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "no pipe for a child process";
        return false;
    }
    // The host is asked in a child, so whatever reading the catalog sets up there ends with that
    // child, and the parent receives only the encoded text.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Writer w(fds[1]);
        w.record('C', Catalog::get().encode());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char chunk[65536];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Catalog catalog;
    // The shortest record is a kind letter and a line end, two bytes; both are cut off before
    // unescaping. A child that died without writing leaves less and fails here.
    if (text.size() < 2 || !Catalog::decode(unescape(text.substr(1, text.size() - 2)), catalog)) {
        why = "the plug-in's menus, tools and panels could not be read from a host";
        return false;
    }
    Catalog::set(catalog);
    return true;
}

IsolatedResult generateIsolated(std::uint64_t seed, std::size_t lines, const CheckOptions& options) {
    return inChild(
        [&](Writer& w) {
            // The preferences first, so that a crash still has them.
            const Generator first(seed);
            for (const auto& [k, v] : first.preferences()) w.record('P', k + "\t" + v);
            // L goes out before a line runs and K once it is kept, which lets the parent piece the
            // script together if the S records below never come.
            const SessionResult r = generateSession(seed, lines, options,
                                                    {[&](const std::string& l) { w.record('L', l); },
                                                     [&](const std::string& l) { w.record('K', l); }});
            for (const std::string& l : r.script.lines) w.record('S', l);
            w.record('T', std::to_string(r.linesTried));
            if (!r.stoppedBecause.empty()) w.record('E', r.stoppedBecause);
            writeBreaches(w, r.breaches);
            leakCheck(w, r.script.lines.size());
        },
        {}, options.lineSeconds);
}

IsolatedResult replayIsolated(const Script& script, const CheckOptions& options, const std::string& until) {
    return inChild(
        [&](Writer& w) {
            std::size_t n = 0;
            const ReplayResult r = replayScript(script, options,
                                                {[&](const std::string& l) {
                                                     // Counts the lines begun, which the leak breach then
                                                     // carries as its place. No K records are sent, as
                                                     // the parent already holds the script.
                                                     ++n;
                                                     w.record('L', l);
                                                 },
                                                 nullptr},
                                                until);
            if (!r.valid) w.record('I', r.invalidBecause);
            writeBreaches(w, r.breaches);
            if (until.empty()) leakCheck(w, n);
        },
        script, options.lineSeconds);
}

}  // namespace checker
