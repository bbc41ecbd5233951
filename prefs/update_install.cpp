// Installing a downloaded update, in the order that keeps the installed
// plug-in whole: the signature over the bytes, the plug-ins folder's
// writability, every entry, unpacking into a private folder in the scratch
// folder (on the plug-ins folder's file system, never inside it), the
// read-me's folder, then the swap, and only then the clean-up of other
// copies and the read-me. The swap trades the new copy's name with the
// installed one's in one step where the file system can, so no moment is
// left without a plug-in (the module that runs may be the file swapped);
// elsewhere it is two renames that put the old copy back when the second
// fails, and a swap cut short between them is mended at the next start,
// which also clears what a crash left of the unpacking and of the
// writability probe. Any failure opens the download page; the application
// context is balanced on every path.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "kit/alerts.h"
#include "kit/files.h"
#include "kit/host_app.h"
#include "prefs/archive.h"
#include "prefs/base_prefs.h"
#include "prefs/signature.h"
#include "prefs/web_settings.h"

namespace qz {

namespace {

namespace fs = std::filesystem;
namespace files = kit::files;

constexpr const char* stagingPrefix = ".orvane-staging-";
constexpr const char* probePrefix = ".orvane-probe-";

// Entries on disk are looked at without following links.
bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool presentFileOrFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

bool presentFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether this account can make a file in `folder`, tried for real.
bool writable(const std::string& folder) {
    std::string probe = folder + probePrefix + "XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The private unpacking folder, removed with everything in it on every path.
class Staging {
public:
    explicit Staging(const std::string& parent) {
        std::string pattern = parent + stagingPrefix + "XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Staging() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class AppContext {
public:
    AppContext() { kit::HostApp::pushAppContext(); }
    ~AppContext() { kit::HostApp::popAppContext(); }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
};

std::string product() { return kProductName; }
std::string pluginName() { return product() + ".plugin"; }
std::string readMeName() { return product() + " - read me.pdf"; }

void trashIfPresent(const std::string& path) {
    if (present(path)) files::moveToTrash(path);
}

// The read-me's folder among the user's documents, made when missing (then
// `made` is set); "" when there is none and none can be made.
std::string readMeFolder(bool& made) {
    const std::string documents = files::hostFolderPath(files::DocumentsFolder);
    if (documents.empty()) return "";
    const std::string folder = documents + "Kelbrun plugins/";
    if (presentFolder(folder)) return folder;
    made = !present(folder) && files::makeDirectory(folder, 0755);
    return made ? folder : "";
}

// Puts the new read-me in place of an older one, which goes to the trash;
// an older one the trash does not take stays.
bool placeReadMe(const std::string& readMe, const std::string& folder) {
    const std::string target = folder + readMeName();
    if (present(target) && !files::moveToTrash(target)) return false;
    std::error_code ec;
    return fs::copy_file(readMe, target, fs::copy_options::none, ec);
}

// What an installation that crashed left in the scratch folder.
void removeStaleStaging(const std::string& scratch) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stagingPrefix, 0) == 0 && entry.is_directory(ec) && !entry.is_symlink(ec))
            fs::remove_all(entry.path(), ec);
    }
}

// The empty file of a writability probe that a crash left in the plug-ins
// folder: its prefix and mkstemp's six letters or digits, nothing else.
void removeStaleProbes(const std::string& plugins) {
    const std::size_t length = std::string(probePrefix).size() + 6;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(plugins, ec)) {
        const std::string name = entry.path().filename().string();
        const bool probe = name.size() == length && name.rfind(probePrefix, 0) == 0 &&
                           std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        std::error_code why;
        if (probe && entry.is_regular_file(why) && !entry.is_symlink(why) && entry.file_size(why) == 0)
            fs::remove(entry.path(), why);
    }
}

// The new copy in the installed one's place, the installed one parked.
// Where the file system trades two names in one step, the new copy waits
// at the parked copy's name first, so that the one trade installs it and
// parks the old copy at once: a stop at any point leaves the old copy
// installed or parked, never in the unpacking folder that the next start
// clears. Elsewhere it is two renames; when the second fails the old copy
// goes back, and when that fails too the user is told where it is.
bool swapIn(const std::string& fresh, const std::string& installed, const std::string& parked) {
    if (!present(installed)) return files::renamePath(fresh, installed);
    if (!files::renamePath(fresh, parked)) return false;
    switch (files::exchangePaths(parked, installed)) {
        case files::Exchange::done: return true;
        case files::Exchange::failed:
            // Back with the unpacking, which goes with it.
            files::renamePath(parked, fresh);
            return false;
        case files::Exchange::unsupported:
            if (!files::renamePath(parked, fresh)) return false;
            break;
    }
    if (!files::renamePath(installed, parked)) return false;
    if (files::renamePath(fresh, installed)) return true;
    if (!files::renamePath(parked, installed))
        kit::alerts::message("The previous " + product() + " plugin could not be put back in place. It is at " +
                             parked + "; move it into your Plug-ins folder by hand.");
    return false;
}

}  // namespace

void qzBasePrefs::installUpdate(const std::string& archive) {
    AppContext context;
    const auto fail = [&] { openSecurePage(downloadAddress); };

    if (!verifySignature(archive, updateSignature, updatePublicKey())) return fail();

    const std::string plugins = files::hostFolderPath(files::PluginsFolder);
    if (plugins.empty()) return fail();
    if (!writable(plugins)) {
        kit::alerts::message(
            "To enable automatic plugin installation, please select your Plug-ins folder in the Finder and make "
            "sure your own account may write there (\u201CRead & Write\u201D).");
        return fail();
    }
    const std::string scratch = files::hostFolderPath(files::ScratchFolder);
    if (scratch.empty() || !presentFolder(scratch)) return fail();

    Staging staging(scratch);
    if (staging.path().empty()) return fail();
    if (!archive::extract(archive, packageName, staging.path()).empty()) return fail();

    const std::string unpacked = staging.path() + "/" + packageName + "/";
    const std::string fresh = unpacked + pluginName();
    if (!presentFileOrFolder(fresh)) return fail();

    // The read-me's folder is known good before anything moves.
    const std::string readMe = unpacked + readMeName();
    struct stat st {};
    const bool hasReadMe = ::lstat(readMe.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    bool madeFolder = false;
    const std::string documentsFolder = hasReadMe ? readMeFolder(madeFolder) : "";
    if (hasReadMe && documentsFolder.empty()) return fail();
    // A failure from here on leaves the documents as they were.
    const auto failAfterFolder = [&] {
        if (madeFolder) ::rmdir(documentsFolder.c_str());
        fail();
    };

    // The copy before this one waits in the scratch folder until the next
    // installation.
    const std::string installed = plugins + pluginName();
    const std::string parked = scratch + pluginName();
    if (present(parked) && !files::moveToTrash(parked)) return failAfterFolder();

    if (!swapIn(fresh, installed, parked)) return failAfterFolder();

    // Other copies go only now that the new one is in place.
    const std::string support = files::hostFolderPath(files::ApplicationSupportFolder);
    if (!support.empty()) trashIfPresent(support + pluginName());
    trashIfPresent(plugins + packageName);

    std::string message = "Your " + product() +
                          " plugin has been updated. It will become active next time you launch the host "
                          "application.";
    if (hasReadMe) {
        message += placeReadMe(readMe, documentsFolder)
                       ? "\n\nThe read-me doc file is in the \u201CKelbrun plugins\u201D folder found in your "
                         "\u201CDocuments\u201D folder."
                       : "\n\nIts read-me doc file could not be put in the \u201CKelbrun plugins\u201D folder found "
                         "in your \u201CDocuments\u201D folder.";
    }
    kit::alerts::message(message);
}

void qzBasePrefs::recoverInterruptedUpdate() {
    const std::string plugins = files::hostFolderPath(files::PluginsFolder);
    const std::string scratch = files::hostFolderPath(files::ScratchFolder);
    if (plugins.empty() || scratch.empty()) return;
    removeStaleStaging(scratch);
    removeStaleProbes(plugins);
    const std::string installed = plugins + pluginName();
    const std::string parked = scratch + pluginName();
    if (present(installed) || !presentFileOrFolder(parked)) return;
    const std::string cut = "The last update of " + product() +
                            " stopped before the new plugin was in place, so there was no " + product() +
                            " plugin in your Plug-ins folder.";
    if (files::renamePath(parked, installed)) {
        kit::alerts::message(cut + " The previous plugin has been put back there.");
    } else {
        kit::alerts::message(cut + " The previous plugin could not be put back. It is at " + parked +
                             "; move it into your Plug-ins folder by hand.");
    }
}

}  // namespace qz
