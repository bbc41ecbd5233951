// Installing a downloaded update, in the order that keeps the installed
// plug-in whole: the signature over the bytes, the plug-ins folder's
// writability, every entry, then unpacking into a private folder beside the
// plug-ins, a swap by rename that puts the old copy back when it fails, and
// only then the clean-up of other copies. Any failure opens the download
// page; the application context is balanced on every path.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Entries on disk are looked at without following links.
bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool presentFileOrFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

// Whether this account can make a file in `folder`, tried for real.
bool writable(const std::string& folder) {
    std::string probe = folder + ".orvane-probe-XXXXXX";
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
        std::string pattern = parent + ".orvane-staging-XXXXXX";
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

void trashIfPresent(const std::string& path) {
    if (present(path)) files::moveToTrash(path);
}

// The read-me goes beside the user's documents, replacing an older one.
void placeReadMe(const std::string& readMe) {
    const std::string documents = files::hostFolderPath(files::DocumentsFolder);
    if (documents.empty()) return;
    const std::string folder = documents + "Kelbrun plugins/";
    if (!present(folder) && !files::makeDirectory(folder, 0755)) return;
    const std::string target = folder + product() + " - read me.pdf";
    trashIfPresent(target);
    std::error_code ec;
    fs::copy_file(readMe, target, fs::copy_options::none, ec);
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

    Staging staging(plugins);
    if (staging.path().empty()) return fail();
    if (!archive::extract(archive, packageName, staging.path()).empty()) return fail();

    const std::string pluginName = product() + ".plugin";
    const std::string unpacked = staging.path() + "/" + packageName + "/";
    const std::string fresh = unpacked + pluginName;
    if (!presentFileOrFolder(fresh)) return fail();

    // The copy before this one waits here until the next installation.
    const std::string parkFolder = plugins + ".orvane-previous/";
    if (!present(parkFolder) && !files::makeDirectory(parkFolder, 0700)) return fail();
    const std::string installed = plugins + pluginName;
    const std::string parked = parkFolder + pluginName;
    if (present(parked) && !files::moveToTrash(parked)) return fail();

    const bool hadCopy = present(installed);
    if (hadCopy && !files::renamePath(installed, parked)) return fail();
    if (!files::renamePath(fresh, installed)) {
        if (hadCopy && !files::renamePath(parked, installed))
            kit::alerts::message("The previous " + product() + " plugin could not be put back in place. It is at " +
                                       parked + "; move it into your Plug-ins folder by hand.");
        return fail();
    }

    // Other copies go only now that the new one is in place.
    const std::string support = files::hostFolderPath(files::ApplicationSupportFolder);
    if (!support.empty()) trashIfPresent(support + pluginName);
    trashIfPresent(plugins + packageName);

    const std::string readMe = unpacked + product() + " - read me.pdf";
    struct stat st {};
    if (::lstat(readMe.c_str(), &st) == 0 && S_ISREG(st.st_mode)) placeReadMe(readMe);

    kit::alerts::message("Your " + product() +
                               " plugin has been updated. It will become active next time you launch the "
                               "host application.\n\nThe read-me doc file is in the \u201CKelbrun plugins\u201D folder "
                               "found in your \u201CDocuments\u201D folder.");
}

}  // namespace qz
