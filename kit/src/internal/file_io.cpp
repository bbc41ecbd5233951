/*
 * Reads whole files up to a size limit, stamps them so that a change can be noticed, and replaces
 * them by way of a temporary file. A PendingFile is used in the order prepare, write, commit:
 * prepare settles the real target and its mode, write fills a temporary file beside it, and commit
 * renames that over the target. Until the rename the target keeps its old content, and a failed
 * write or commit removes the temporary file. Failures are told in words through `why`.
 */
#include "kit/internal/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <utility>
#include <vector>

#include "kit/internal/application_host.h"

namespace kit::internal {

// Linux's renameat2 with RENAME_EXCHANGE; a file system without it says
// EINVAL (or the kernel ENOSYS), and a C library without it leaves nothing
// to try.
files::Exchange exchangeOnDisk(const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return files::Exchange::done;
    // Kept at once, before another call can change errno.
    const int why = errno;
    return why == EINVAL || why == ENOSYS || why == ENOTSUP || why == EOPNOTSUPP ? files::Exchange::unsupported
                                                                                   : files::Exchange::failed;
#else
    (void)a;
    (void)b;
    return files::Exchange::unsupported;
#endif
}

namespace {

// Reads errno as it stands, so it has to be called right after the call that failed.
std::string lastError() { return std::strerror(errno); }

// Device and inode tell a file swapped in by a rename from the one before it, even at equal size.
// Times are joined into nanoseconds: 2 s and 5 ns give 2000000005. The change time also moves when
// a program sets the modification time back.
FileStamp stampOf(const struct stat& st) {
    FileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

// A stream buffer over a file descriptor that remembers a failed write.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    // A failure stays in error_, so this returns false even if the failing write happened long
    // before the last one.
    bool flushAll() { return drain() && error_ == 0; }
    int error() const { return error_; }

protected:
    // Called when the buffer is full. drain() empties it and resets the pointers, so there is room
    // for c afterwards.
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const char* p = pbase();
        // write() may take fewer bytes than asked, so p moves on by what was taken until nothing
        // is left. An interrupted call is simply repeated.
        while (p < pptr()) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                // What could not be written is dropped, so the stream does not go on with a full
                // buffer; error_ keeps the loss known.
                setp(buffer_, buffer_ + sizeof buffer_);
                return false;
            }
            p += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

// The mask can only be read by setting another, so it is put back at once. With a mask of 022 a
// new file gets 0666 & ~022 = 0644.
mode_t creationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// Follows links, so the stamp is that of the file a link leads to. On failure the caller's stamp
// is left as it was.
bool fileStamp(const std::string& path, FileStamp& stamp) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    stamp = stampOf(st);
    return true;
}

// On success `text` holds all the content; on failure it is empty and `why` says the reason. Pipes
// and character devices are accepted only with `streams`, and for them `stamp` is not filled.
ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why,
                         FileStamp* stamp, bool streams) {
    text.clear();
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its kind could
    // be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = lastError();
        struct stat st {};
        // A link to nothing also gives ENOENT, but lstat still finds the link itself. That counts
        // as failed, so that a caller does not take the name for free.
        return errno == ENOENT && ::lstat(path.c_str(), &st) != 0 ? ReadStatus::missing : ReadStatus::failed;
    }
    struct stat st {};
    ReadStatus status = ReadStatus::ok;
    if (::fstat(fd, &st) != 0) {
        why = lastError();
        status = ReadStatus::failed;
    } else if (S_ISDIR(st.st_mode)) {
        why = "it is a folder";
        status = ReadStatus::failed;
    } else if (!S_ISREG(st.st_mode) && !(streams && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)))) {
        why = "it is not a regular file";
        status = ReadStatus::failed;
    } else if (!S_ISREG(st.st_mode)) {
        // A pipe or a terminal: read until it ends, or until it is too long.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        char chunk[1 << 16];
        while (status == ReadStatus::ok) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = lastError();
                status = ReadStatus::failed;
            } else if (n == 0) {
                // The limit is checked before each chunk is added, so the text never grows past
                // maxBytes.
                break;
            } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
                why = "it is larger than " + std::to_string(maxBytes) + " bytes";
                status = ReadStatus::failed;
            } else {
                text.append(chunk, static_cast<std::size_t>(n));
            }
        }
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        status = ReadStatus::failed;
    } else {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // One byte more than expected tells a file that grew while read.
        std::vector<char> extra(1);
        while (status == ReadStatus::ok) {
            // With a size of 10, reads fill the ten bytes and then ask for one more into `extra`.
            // End of file there means the size was right; a byte means the file grew and the read
            // fails. If the end comes early, say after 7 bytes, the text is cut to 7. An empty
            // file goes straight to the extra byte.
            char* into = got < text.size() ? text.data() + got : extra.data();
            const std::size_t room = got < text.size() ? text.size() - got : 1;
            const ssize_t n = ::read(fd, into, room);
            if (n < 0) {
                if (errno == EINTR) continue;
                why = lastError();
                status = ReadStatus::failed;
            } else if (n == 0) {
                text.resize(got);
                break;
            } else if (got >= text.size()) {
                why = "it changed while it was read";
                status = ReadStatus::failed;
            } else {
                got += static_cast<std::size_t>(n);
            }
        }
        // The stamp comes from the fstat made before reading, so a change made during the read
        // gives the file a different stamp later rather than being taken as already read.
        if (status == ReadStatus::ok && stamp) *stamp = stampOf(st);
    }
    ::close(fd);
    if (status != ReadStatus::ok) text.clear();
    return status;
}

// temp_ is emptied in the source, because whichever object names the temporary file will unlink it
// on discard(); a plain move does not promise an empty string.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::exchange(other.temp_, {})), exists_(other.exists_),
      mode_(other.mode_) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        // The temporary file held so far would stay on disk once its name was overwritten.
        discard();
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, {});
        exists_ = other.exists_;
        mode_ = other.mode_;
    }
    return *this;
}

// Touches nothing on disk but an earlier temporary file. target_ is cleared first and set only at
// the end, so after a failed prepare write() refuses to run.
bool PendingFile::prepare(const std::string& path, std::string& why) {
    discard();
    target_.clear();
    if (path.empty()) {
        why = "the file name is empty";
        return false;
    }
    if (path.back() == '/') {
        why = "it names a folder";
        return false;
    }
    std::string resolved = path;
    struct stat link {};
    // A rename onto a link would replace the link itself, so the target becomes the file it leads
    // to.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char real[PATH_MAX];
        if (!::realpath(path.c_str(), real)) {
            why = "it is a link to nothing (" + lastError() + ")";
            return false;
        }
        resolved = real;
    }
    struct stat st {};
    exists_ = ::stat(resolved.c_str(), &st) == 0;
    if (exists_) {
        if (S_ISDIR(st.st_mode)) {
            why = "it is a folder";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
            return false;
        }
        // A file the user made read-only stays as it is, even for root.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(resolved.c_str(), W_OK) != 0) {
            why = "it is read-only";
            return false;
        }
        // The replacement is a new file, so the permission bits of the old one are kept to be set
        // on it.
        mode_ = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        why = lastError();
        return false;
    } else {
        mode_ = creationMode();
    }
    target_ = resolved;
    return true;
}

// May be called again after a prepare: the new temporary file takes the place of the earlier one,
// which is discarded only once the new one could be created.
bool PendingFile::write(const std::function<bool(std::ostream&)>& fill, std::string& why) {
    if (target_.empty()) {
        why = "no file was prepared";
        return false;
    }
    // The temporary file lies in the target's folder because rename cannot cross file systems.
    // mkostemp writes the chosen name into `pattern`.
    std::string pattern = target_ + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        why = lastError();
        return false;
    }
    discard();
    temp_ = pattern;
    FdBuffer buffer(fd);
    bool ok = false;
    {
        std::ostream out(&buffer);
        ok = fill(out);
        // flushAll() comes first so that it runs even if `fill` failed; its result covers the
        // bytes still in the buffer.
        ok = buffer.flushAll() && ok && !out.bad();
    }
    if (!ok) why = buffer.error() ? std::strerror(buffer.error()) : "the text could not be written";
    // mkostemp creates the file for its owner alone, so the mode found by prepare() is set here.
    if (ok && ::fchmod(fd, mode_) != 0) {
        why = lastError();
        ok = false;
    }
    // The content has to be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        why = lastError();
        ok = false;
    }
    // close() stands first in the condition so that it runs in every case; its error is reported
    // only if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        why = lastError();
        ok = false;
    }
    if (!ok) discard();
    return ok;
}

bool PendingFile::write(std::string_view text, std::string& why) {
    return write(
        [&](std::ostream& out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return static_cast<bool>(out);
        },
        why);
}

// Renaming replaces the target in one step. Afterwards temp_ is cleared, as that name is gone and
// discard() has nothing to remove. A stamp is taken from the target as it now is.
bool PendingFile::commit(std::string& why, FileStamp* stamp) {
    if (temp_.empty()) {
        why = "nothing was written";
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        why = lastError();
        discard();
        return false;
    }
    temp_.clear();
    if (stamp) fileStamp(target_, *stamp);
    return true;
}

void PendingFile::discard() {
    if (temp_.empty()) return;
    ::unlink(temp_.c_str());
    temp_.clear();
}

// Each step runs only if the one before it succeeded, and `why` comes from the step that failed.
bool replaceFile(const std::string& path, std::string_view text, std::string& why, FileStamp* stamp) {
    PendingFile file;
    return file.prepare(path, why) && file.write(text, why) && file.commit(why, stamp);
}

}  // namespace kit::internal
