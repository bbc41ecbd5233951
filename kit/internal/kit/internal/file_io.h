#pragma once
// Reading and replacing whole files safely: a size cap on reads, and writes
// that go to a uniquely named temporary file beside the real target (through
// symbolic links) and are renamed over it only once complete. Used by the
// preference store and by the host's own files.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kit::internal {

// What identifies one version of a file: it changes whenever the file is
// replaced or written.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modified = 0;  // nanoseconds
    long long changed = 0;   // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

enum class ReadStatus { ok, missing, failed };

// Reads a regular file of at most `maxBytes` (following links); with
// `streams`, a pipe or terminal too, to its end. `why` names what is wrong
// when the status is not ok; `stamp` is the version read.
ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why,
                         FileStamp* stamp = nullptr, bool streams = false);

// The version of the file at `path` now; false when there is none.
bool fileStamp(const std::string& path, FileStamp& stamp);

// A file being replaced: each write() goes to a fresh temporary file beside
// the target (the previous temporary is removed); commit() renames the last
// one over the target; discard() or the destructor removes it. A target
// that is a link is written through the link, and the replaced file keeps
// its permissions. A read-only file, a folder, a FIFO, a device or a link
// to nothing is refused.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile() { discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;

    // Checks the target and finds where the bytes will really go.
    bool prepare(const std::string& path, std::string& why);
    // Writes a new temporary through `fill`, which returns false when it
    // could not give every byte.
    bool write(const std::function<bool(std::ostream&)>& fill, std::string& why);
    bool write(std::string_view text, std::string& why);
    bool commit(std::string& why, FileStamp* stamp = nullptr);
    void discard();

    const std::string& target() const { return target_; }
    const std::string& temporary() const { return temp_; }

private:
    std::string target_;  // the resolved target
    std::string temp_;    // the current temporary, "" when none
    bool exists_ = false;
    mode_t mode_ = 0;
};

// prepare, write and commit in one.
bool replaceFile(const std::string& path, std::string_view text, std::string& why, FileStamp* stamp = nullptr);

}  // namespace kit::internal
