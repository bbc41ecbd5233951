/*
 * Unpacks a zip archive held in memory in two passes. The first, in extract, collects an Entry for
 * each item and refuses the whole archive at the first one that fails a check; the second hands
 * the list, in archive order, to writeEntry. Writing goes through folder descriptors opened one
 * name at a time from the destination, so a full path is never resolved in one step. The writes
 * share a running byte total, one read buffer and the folder last used. Failures travel back as
 * text, with an empty string for success.
 */
#include "prefs/archive.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <memory>
#include <string>
#include <vector>

namespace qz::archive {

namespace {

struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    bool folder = false;
    mode_t mode = 0644;
};

// A descriptor closed with its holder.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    // The swap leaves the old descriptor in the temporary on the right, which closes it at the end
    // of the statement. The folder walk in writeEntry relies on this to release each parent after
    // its child is open.
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// Empty parts are kept, and both callers count on it: "Top/sub/" gives "Top", "sub" and "", while
// "Top//x" gives "Top", "" and "x".
std::vector<std::string_view> segments(std::string_view name) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        out.push_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// The folder `parent`/`name`, made when missing, opened without following
// a link.
Fd folderIn(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0755) == 0) {
        Fd fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.ok()) ::fchmod(fd.get(), 0755);
        return fd;
    }
    // A name that is already there is acceptable if it is a folder; the open below fails on a file
    // or a link. An existing folder keeps its permissions.
    if (errno != EEXIST) return Fd();
    return Fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder the last entry went into, kept open: the entries of a folder
// mostly follow one another, so each costs one walk of its folders, not one
// for every file.
struct LastFolder {
    std::string path;  // the entry name's folders, "" for the root
    Fd fd;
};

std::string writeEntry(zip_t* za, const Entry& e, int root, std::uint64_t& total, const Limits& limits,
                       std::vector<char>& buffer, LastFolder& last) {
    std::vector<std::string_view> parts = segments(e.name);
    if (e.folder) parts.pop_back();  // the empty part after the last "/"
    // "Top/sub/a.txt" has three parts, so two folders and the path "Top/sub/". The folder entry
    // "Top/sub/" has two parts left after the pop and gives the same two folders and path, so a
    // file that follows it reuses the open descriptor.
    const std::size_t folders = e.folder ? parts.size() : parts.size() - 1;
    const std::string path = e.name.substr(0, e.folder ? e.name.size() : e.name.size() - parts.back().size());
    if (!last.fd.ok() || last.path != path) {
        // A duplicate, because the walk closes each descriptor it leaves behind and root must stay
        // open for later entries.
        Fd dir(::dup(root));
        for (std::size_t i = 0; i < folders; ++i) {
            dir = folderIn(dir.get(), std::string(parts[i]));
            if (!dir.ok()) return "the folder of \"" + e.name + "\" could not be made";
        }
        last = {path, std::move(dir)};
    }
    if (e.folder) return "";
    const std::string leaf(parts.back());
    // O_EXCL makes a second entry of the same name fail here instead of replacing the first.
    Fd out(::openat(last.fd.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, e.mode));
    if (!out.ok()) return "\"" + e.name + "\" could not be written";
    ::fchmod(out.get(), e.mode);
    zip_file_t* f = zip_fopen_index(za, e.index, 0);
    if (!f) return "\"" + e.name + "\" could not be read";
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(f, zip_fclose);
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
        if (n < 0) return "\"" + e.name + "\" is damaged";
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        // Tested before the write, so the block that crosses the limit never reaches the disk. The
        // total runs across all entries, not per file.
        if (total > limits.maxBytes) return "the archive unpacks to more than " + std::to_string(limits.maxBytes) + " bytes";
        // write may take fewer bytes than asked, so the rest of the block is offered again from
        // where it stopped.
        for (zip_int64_t done = 0; done < n;) {
            const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w <= 0) return "\"" + e.name + "\" could not be written";
            done += w;
        }
    }
    return "";
}

}  // namespace

bool safeEntryName(std::string_view name, std::string_view topFolder) {
    // The character after the prefix must be "/": with the top folder "Top", "Top/a" passes and
    // "Top2/a" does not. The length test comes first, so that this index stays inside the name.
    if (topFolder.empty() || name.size() <= topFolder.size() || name.substr(0, topFolder.size()) != topFolder ||
        name[topFolder.size()] != '/')
        return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    const std::vector<std::string_view> parts = segments(name);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // "Top/" passes, its empty part being the last, while "Top//a" fails on the empty part in
        // the middle.
        if (parts[i].empty() && !(last && i > 0)) return false;  // only a folder's trailing "/"
        if (parts[i] == "." || parts[i] == "..") return false;
    }
    return true;
}

std::string extract(std::string_view bytes, const std::string& topFolder, const std::string& destination,
                    const Limits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the memory with the caller: the library reads straight from bytes,
    // which must stay valid until the archive is closed.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!src) return "the archive could not be read";
    // Each local header must agree with its central-directory entry: a name
    // that differs between the two would unpack as something else than
    // what was checked.
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // Taken before the error object is released; it chooses between the two messages below.
    const bool inconsistent = zip_error_code_zip(&error) == ZIP_ER_INCONS;
    zip_error_fini(&error);
    if (!za) {
        // A failed open leaves the source with the caller. After a successful one it belongs to
        // the archive, and zip_discard releases both.
        zip_source_free(src);
        return inconsistent ? "the archive's entries do not agree with its directory"
                            : "the download is not a zip archive, or it is damaged";
    }
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(za, zip_discard);

    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count <= 0) return "the archive is empty";
    if (static_cast<zip_uint64_t>(count) > limits.maxEntries)
        return "the archive has more than " + std::to_string(limits.maxEntries) + " entries";
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return "an entry of the archive is damaged";
        Entry e;
        e.index = i;
        e.name = st.name;
        if (!safeEntryName(e.name, topFolder)) return "the entry \"" + e.name + "\" lies outside its folder";
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return "the entry \"" + e.name + "\" is encrypted";
        e.folder = e.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0)
            return "an entry of the archive is damaged";
        if (system == ZIP_OPSYS_UNIX) {
            // Unix archives keep the file mode in the upper 16 bits: 0x81ED0000 gives octal
            // 100755, a regular file with execute bits. Octal 120777, a link, is refused below. A
            // type of 0 means none was recorded and is accepted.
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            const mode_t type = mode & S_IFMT;
            if (type != 0 && type != (e.folder ? S_IFDIR : S_IFREG))
                return "the entry \"" + e.name + "\" is a link or a special file";
            // Just the execute bits count, and any one of them gives 0755; other permission bits
            // from the archive are dropped.
            if (!e.folder && (mode & 0111)) e.mode = 0755;
        }
        // These sizes are what the archive claims, which allows a refusal before anything is
        // written. writeEntry counts the bytes really read against the same limit.
        if (st.valid & ZIP_STAT_SIZE) declared += st.size;
        if (declared > limits.maxBytes)
            return "the archive unpacks to more than " + std::to_string(limits.maxBytes) + " bytes";
        entries.push_back(std::move(e));
    }

    Fd root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.ok()) return "the unpacking folder could not be opened";
    std::uint64_t total = 0;
    std::vector<char> buffer(64 * 1024);
    LastFolder last;
    for (const Entry& e : entries)
        if (std::string why = writeEntry(za, e, root.get(), total, limits, buffer, last); !why.empty()) return why;
    return "";
}

}  // namespace qz::archive
