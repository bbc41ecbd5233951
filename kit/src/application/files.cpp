/*
 * Finds, makes, moves and swaps files and folders for the plug-in. Folder locations come from the
 * host, and so do renames and exchanges while an application is installed; otherwise the disk is
 * used directly. Moves into a folder or the trash work out a free target name first and then go
 * through renamePath, except that a move to a trash on another file system is copied. Failures
 * come back as false, an empty string or Exchange::failed.
 */
#include "kit/files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit::files {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty: it means "no folder", and adding a separator would turn it into the
// root.
std::string withSeparator(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The item is examined with lstat, so a link counts as being where the link itself lies, while the
// trash folder is followed to its real place. If either cannot be read the answer is false, which
// leads to the copying move.
bool sameFileSystem(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    return ::lstat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// No rename reaches another file system: the item is copied whole, then
// removed, as mv does. A copy cut short is taken away again.
bool moveAcross(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Links are copied as links, so the tree a link points to is not pulled in.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return false;
    }
    fs::remove_all(from, ec);
    return !ec;
}

}  // namespace

// Gives the folder's path with a trailing separator, or an empty string when it is absent and not
// to be created, or cannot be created.
std::string specialFolderPath(const std::string& name, bool create) {
    auto* app = internal::seam().application;
    if (!app || name.empty()) return "";
    const std::string root = app->preferencesFolder();
    if (root.empty()) return "";
    const std::string path = withSeparator(root + name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path;
    // Mode 0700 keeps the new folder to its owner.
    if (!create || !makeDirectory(path, 0700)) return "";
    return path;
}

std::string hostFolderPath(std::int32_t folderId) {
    auto* app = internal::seam().application;
    return app ? withSeparator(app->hostFolder(folderId)) : "";
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Makes one level only: a missing parent or an existing path makes it fail.
bool makeDirectory(const std::string& path, std::uint32_t mode) {
    if (path.empty()) return false;
    // mkdir applies the umask; the mode is then set as asked.
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0) return false;
    // With a umask of 022, asking for 0777 yields 0755 from mkdir; this call brings it to 0777.
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

// Follows links, and leaves mode untouched on failure.
bool getFilePermissions(const std::string& path, std::uint32_t& mode) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    // The whole st_mode is given, file type included: a plain file with rights 0644 yields
    // 0100644.
    mode = static_cast<std::uint32_t>(st.st_mode);
    return true;
}

bool moveToFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    fs::path from(path);
    // A path such as "a/b/" has an empty last part; its parent path is "a/b", which gives the name
    // "b".
    if (!from.has_filename()) from = from.parent_path();
    const fs::path to = fs::path(folder) / from.filename();
    // An existing item is not replaced; rename on its own could overwrite it.
    if (fs::exists(to, ec)) return false;
    return renamePath(from.string(), to.string());
}

// The host does the rename when there is one. The plain rename used otherwise cannot cross file
// systems.
bool renamePath(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    if (auto* app = internal::seam().application) return app->renamePath(from, to);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

Exchange exchangePaths(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return Exchange::failed;
    if (auto* app = internal::seam().application) return app->exchangePaths(a, b);
    return internal::exchangeOnDisk(a, b);
}

// Tries the item's own name, then numbered ones: "notes.txt", "notes 2.txt", "notes 3.txt". The
// number goes before the last extension, so "a.tar.gz" becomes "a.tar 2.gz".
bool moveToTrash(const std::string& path) {
    const std::string trash = hostFolderPath(TrashFolder);
    std::error_code ec;
    if (path.empty() || trash.empty() || !fs::is_directory(trash, ec)) return false;
    fs::path from(path);
    if (!from.has_filename()) from = from.parent_path();
    const std::string stem = from.stem().string(), extension = from.extension().string();
    // A trash that holds this many of one name is not a trash any more.
    constexpr int lastNumber = 10000;
    for (int n = 1; n <= lastNumber; ++n) {
        const fs::path to = fs::path(trash) / (n == 1 ? from.filename().string()
                                                      : stem + " " + std::to_string(n) + extension);
        // A link there is a name taken, even when it leads nowhere.
        if (fs::exists(fs::symlink_status(to, ec))) continue;
        // The first free name settles it: if the move then fails, no further number is tried.
        return sameFileSystem(from, trash) ? renamePath(from.string(), to.string()) : moveAcross(from, to);
    }
    return false;
}

}  // namespace kit::files
