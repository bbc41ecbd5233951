// The update archive extractor on any bytes: it never writes outside the
// folder it is given, and holds its entry and byte caps.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "prefs/archive.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
    if (!condition) std::abort();
}

// A private folder for the whole run; each input unpacks into a fresh
// folder inside it, and the run's folder must hold nothing else.
struct RunFolder {
    std::string path;
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvane-fuzz-archive-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const std::string& runFolder() {
    static const RunFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The output sits two folders deep in the run's folder, so an entry that
    // climbs out of it by one or two levels lands where the walk below sees
    // it, and nothing outside the run's own folder is looked at.
    const fs::path box = fs::path(runFolder()) / "box";
    const fs::path dest = box / "out";
    fs::create_directories(dest);
    qz::archive::Limits limits;
    limits.maxEntries = 64;
    limits.maxBytes = 1 << 20;
    qz::archive::extract(std::string_view(reinterpret_cast<const char*>(data), size), "Orvane16-27Mac", dest.string(),
                         limits);

    std::size_t entries = 0;
    std::uintmax_t bytes = 0;
    for (auto it = fs::recursive_directory_iterator(dest); it != fs::recursive_directory_iterator(); ++it) {
        ++entries;
        check(!it->is_symlink());
        if (it->is_regular_file()) bytes += it->file_size();
    }
    check(entries <= limits.maxEntries * 8);  // entries and the folders they name
    check(bytes <= limits.maxBytes);
    for (const auto& e : fs::directory_iterator(runFolder())) check(e.path() == box);
    for (const auto& e : fs::directory_iterator(box)) check(e.path() == dest);
    check(!fs::exists("/tmp/orvane-absolute-x"));  // the absolute seed's name
    fs::remove_all(dest);
    return 0;
}
