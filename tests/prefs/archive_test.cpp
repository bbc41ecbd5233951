// The update archive wrapper: which entry names pass, and each hostile
// archive refused by its own check without a byte written outside the
// unpacking folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "prefs/archive.h"
#include "tests/prefs/temp_folder.h"
#include "tests/prefs/web/local_https.h"

namespace {

namespace fs = std::filesystem;
using orv::test::readText;
using orv::test::TempFolder;

// The folder that every entry of an archive has to lie in. The script that makes the archives gets
// the same name, so the two agree.
const std::string top = "Orvane16-27Mac";

TEST(ArchiveEntryName, OnlyRelativeNamesBelowTheTopFolderPass) {
    const struct {
        const char* name;
        // The name must begin with the folder and its slash: the bare folder name fails, and so
        // does "Orvane16-27Macintosh/x", though it starts with the same letters.
        bool safe;
    } cases[] = {
        {"Orvane16-27Mac/", true},
        {"Orvane16-27Mac/Orvane.plugin", true},
        {"Orvane16-27Mac/Orvane.plugin/Contents/", true},
        {"Orvane16-27Mac", false},
        {"Orvane16-27Mac/../../x", false},
        {"Orvane16-27Mac/a/./b", false},
        {"Orvane16-27Mac//b", false},
        {"/Orvane16-27Mac/x", false},
        {"Orvane16-27Mac\\..\\x", false},
        {"Orvane16-27Mac/C:x", false},
        {"Orvane16-26Mac/Orvane.plugin", false},
        {"Orvane16-27Macintosh/x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(qz::archive::safeEntryName(c.name, top), c.safe) << c.name;
    // The length is given because a plain C string would end at the zero byte: 14 bytes for the
    // folder, 2 for "/a" and 1 for the zero make 17.
    EXPECT_FALSE(qz::archive::safeEntryName(std::string("Orvane16-27Mac/a\0b", 17), top));
}

TEST(ArchiveExtract, EachHostileArchiveMeetsItsOwnCheckAndNothingLeavesTheFolder) {
    TempFolder work;
    ASSERT_TRUE(orv::test::runCommand({"python3", orv::test::sourceFile("tests/prefs/web/make_archives.py"),
                                       work / "archives", top, "large"}));
    // Each text is a part of the expected message, so an archive refused for another reason fails
    // the test. 268435456 bytes are 256 MiB.
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"slip.zip", "lies outside its folder"},
        {"absolute.zip", "lies outside its folder"},
        {"backslash.zip", "lies outside its folder"},
        {"wrong-top.zip", "lies outside its folder"},
        {"symlink.zip", "is a link or a special file"},
        {"bomb.zip", "more than 268435456 bytes"},
        {"many.zip", "more than 1000 entries"},
        {"cut.zip", "not a zip archive"},
        {"renamed-local.zip", "entries do not agree with its directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each archive, so that whatever lies in it came from that one.
        const std::string dest = work / (std::string("out-") + c.file);
        fs::create_directories(dest);
        const std::string why = qz::archive::extract(readText(work / ("archives/" + std::string(c.file))), top, dest);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(fs::is_empty(dest));
    }
    // A name such as "Orvane16-27Mac/../../x", followed from an output folder, would land here,
    // beside that folder.
    EXPECT_FALSE(fs::exists(work / "x"));
    EXPECT_FALSE(fs::exists("/tmp/orvane-absolute-x"));

    // A sound archive has to unpack, or refusing everything would pass the checks above.
    const std::string dest = work / "good";
    fs::create_directories(dest);
    EXPECT_EQ(qz::archive::extract(readText(work / "archives/good.zip"), top, dest), "");
    EXPECT_EQ(readText(dest + "/" + top + "/Orvane - read me.pdf"), "%PDF read me");
    // The mask leaves only the permission bits: the owner may read and write, others only read.
    EXPECT_EQ(fs::status(dest + "/" + top + "/Orvane - read me.pdf").permissions() & fs::perms::all, fs::perms(0644));
    // Unpacking twice into one folder writes over nothing.
    EXPECT_NE(qz::archive::extract(readText(work / "archives/good.zip"), top, dest), "");
}

TEST(ArchiveExtract, ALinkPlantedInTheFolderIsNotFollowed) {
    TempFolder work;
    ASSERT_TRUE(orv::test::runCommand({"python3", orv::test::sourceFile("tests/prefs/web/make_archives.py"),
                                       work / "archives", top}));
    const std::string dest = work / "dest";
    fs::create_directories(dest);
    fs::create_directories(work / "elsewhere");
    // The link takes the very name of the top folder, so an unpacking that followed it would write
    // into "elsewhere". The archive is the one that unpacks without error in the test above, which
    // leaves the link as the reason for the refusal.
    fs::create_directory_symlink(work / "elsewhere", dest + "/" + top);
    EXPECT_NE(qz::archive::extract(readText(work / "archives/good.zip"), top, dest), "");
    // The message alone would not show whether something was written before the refusal.
    EXPECT_TRUE(fs::is_empty(work / "elsewhere"));
}

}  // namespace
