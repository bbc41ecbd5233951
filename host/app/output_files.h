#pragma once
// The files a run of orvane-host writes. Each write goes at once to a
// uniquely named temporary file beside its target (a later write of the
// same target replaces the earlier temporary), and only a run that ends
// well renames them over their targets; otherwise they are removed, so a
// failed run leaves no file and no half file. "-" is standard output.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/internal/file_io.h"

namespace sim {

class Document;

class OutputFiles {
public:
    // `inputs`: files the run reads, which no output may replace.
    explicit OutputFiles(std::vector<std::string> inputs) : inputs_(std::move(inputs)) {}
    ~OutputFiles() { discard(); }
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Why `path` can never take an output ("" when it can, as far as can be
    // told before writing).
    std::string refusal(const std::string& path) const;
    // Writes the document's SVG for `path`; "" or why it cannot.
    std::string stage(const std::string& path, const Document& doc, const std::string& overlay = {});
    // Writes a text (a panel's dump or picture) for `path`.
    std::string stageText(const std::string& path, const std::string& text);
    // Puts every staged file in place; false with `error` ("cannot write
    // PATH: why") at the first that fails, and then nothing more is placed.
    bool commit(std::string& error);
    void discard();
    // The paths as given, once each, in the order first written.
    std::vector<std::string> paths() const;

private:
    std::string stageWith(const std::string& path, const std::function<void(std::ostream&)>& write);

    struct Output {
        std::string path;  // as given
        std::string key;   // where the bytes really go
        kit::internal::PendingFile file;
        std::string text;  // for standard output
    };

    std::vector<std::string> inputs_;
    std::vector<Output> outputs_;
};

// Paths removed if the program is interrupted (SIGINT, SIGTERM): a
// private folder, the temporaries of pending outputs.
void removeOnInterrupt(const std::string& path);
void keepOnInterrupt(const std::string& path);
// Starts listening for the signals; call before any other thread starts.
void installInterruptCleanup();

}  // namespace sim
