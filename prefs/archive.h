#pragma once
// The plug-in's small wrapper around the zip library, for update archives:
// every entry is checked before any is written, and writing never leaves
// the destination folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::archive {

struct Limits {
    std::size_t maxEntries = 1000;
    std::uint64_t maxBytes = 256ull << 20;  // all entries together, as read
};

// Unpacks the zip archive held in `bytes` into `destination`, an existing
// folder. Each entry's local header must agree with its central-directory
// entry. Every entry must be a file or a folder (no link, no special
// file, not encrypted) whose name is relative, begins with `topFolder` and
// "/", and has no empty, "." or ".." segment, backslash or drive letter; at
// most maxEntries entries. Then each is written below `destination`,
// folders 0755, files 0644 or 0755, opened without following links and
// never over an existing file, while the bytes read are counted against
// maxBytes. Returns "" or why the archive was refused; after a refusal
// during writing, `destination` may hold part of it (the caller removes it).
std::string extract(std::string_view bytes, const std::string& topFolder, const std::string& destination,
                    const Limits& limits = {});

// Whether `name` is a safe entry name under `topFolder` (see extract).
bool safeEntryName(std::string_view name, std::string_view topFolder);

}  // namespace qz::archive
