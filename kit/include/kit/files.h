#pragma once
// Files and folders. The user's preferences folder is the host's: a test or
// orvane-host sets its root. Folder paths end with a separator.
// With no host behind the kit there is no preferences folder, so
// specialFolderPath and hostFolderPath give "".

#include <cstdint>
#include <string>

namespace kit::files {

// Host folder ids the kit knows.
enum HostFolder : std::int32_t {
    PluginsFolder = 20,
    DocumentsFolder = 170,
    ApplicationSupportFolder = 1030,
    // Private scratch space of the user's on the plug-ins folder's file
    // system, so that what is made there moves into the plug-ins by rename.
    ScratchFolder = 1060,
    TrashFolder = 9000,  // ours: where moveToTrash puts things
};

// The folder `name` inside the user's preferences folder; when `create` is
// set a missing folder is made for the user alone (mode 0700: settings kept
// there must not be writable by other local users). "" when there is no
// preferences folder or the folder cannot be made.
std::string specialFolderPath(const std::string& name, bool create);
std::string hostFolderPath(std::int32_t folderId);

bool fileExists(const std::string& path);
bool makeDirectory(const std::string& path, std::uint32_t mode);
bool getFilePermissions(const std::string& path, std::uint32_t& mode);
// Into the trash folder under the same name, or, when the trash holds that
// name already, the first free one of "NAME 2.EXT", "NAME 3.EXT" ..., as a
// desktop's trash does; from another file system, copied whole and then
// removed. False when the trash folder is missing.
bool moveToTrash(const std::string& path);
bool moveToFolder(const std::string& path, const std::string& folder);
// Renames within one file system, through the host (which may refuse).
bool renamePath(const std::string& from, const std::string& to);
// Trades the names of two entries of one file system in one step, so that
// neither name is ever missing: `unsupported` where the file system offers
// no such exchange (two renames must do there), `failed` where it does but
// would not trade these two (then neither moved).
enum class Exchange { done, unsupported, failed };
Exchange exchangePaths(const std::string& a, const std::string& b);

}  // namespace kit::files
