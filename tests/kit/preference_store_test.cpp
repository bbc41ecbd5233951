// The kit's JSON preference store on its own, on files in a temporary folder.

#include "kit/preferences.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/prefs/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using kit::BoolPref;
using kit::NumberPref;
using kit::Preferences;
using kit::StringPref;
using orv::test::readText;
using orv::test::TempFolder;
using orv::test::writeText;

// GoogleTest builds a new fixture for each test, so each starts with its own folder and an
// unopened store. The member order matters: the initialiser of file reads folder, so folder has to
// be declared first.
class PreferenceStore : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder / "Preferences";
    Preferences store;
};

TEST_F(PreferenceStore, OpeningAMissingFileCreatesAnEmptyObject) {
    ASSERT_TRUE(store.isEmpty());
    ASSERT_TRUE(store.open(file));
    // Opening changes the answer although the new object has no keys, so isEmpty tells whether the
    // store holds a tree, not whether that tree has entries.
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(nlohmann::json::parse(readText(file)), nlohmann::json::object());
    // Only the file itself: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1);
}

// A text that grows at its end is written from its last writing, its end
// escaped alone: the file must still read exactly as the whole tree written
// by JSON's own writer, through every kind of change.
TEST_F(PreferenceStore, TheFileIsTheTreeAsJsonWritesItWhateverChangedBetweenWrites) {
    writeText(file, R"({"nested": {"a": [1, {"b": "c"}]}, "flag": true})");
    ASSERT_TRUE(store.open(file));
    StringPref list, other;
    ASSERT_TRUE(store.getOrCreateStringPref("list", "", list));
    ASSERT_TRUE(store.getOrCreateStringPref("other", "x", other));
    // The order of these values is part of the test, since each write starts from what the one
    // before left behind. The value ending in \xC3 is written with U+FFFD for the lone byte; the
    // next value adds \xA9, which makes the two bytes one valid character, so the end written
    // before can't simply be kept and continued.
    const std::string steps[] = {
        "30/30|Isometric (30\u00B0/30\u00B0)",
        "30/30|Isometric (30\u00B0/30\u00B0)\t15/15|Dimetric",  // grown at its end
        "30/30|Isometric (30\u00B0/30\u00B0)\t15/15|Dimetric",  // unchanged
        "30/30|Isometric (30\u00B0/30\u00B0)\t15/15|Dimetric \"quoted\" \\ \x01",
        "30/30|Changed in the middle\t15/15|Dimetric",
        "30/30|Short",
        "30/30|Short\xC3",        // a character cut short at the end
        "30/30|Short\xC3\xA9 and on",  // the same bytes whole
        "",
        "\xFF then text",
        "\xFF then text and more",
    };
    for (const std::string& value : steps) {
        ASSERT_TRUE(list.setStringValue(value));
        ASSERT_TRUE(store.persist(file));
        // The expected tree is built in the order the store gained its keys: the two from the
        // file, then list, then other. ordered_json keeps that order, where plain json would sort
        // the keys.
        nlohmann::ordered_json tree = nlohmann::ordered_json::parse(R"({"nested": {"a": [1, {"b": "c"}]}, "flag": true})");
        tree["list"] = value;
        tree["other"] = "x";
        // The replace handler turns each invalid UTF-8 sequence into U+FFFD. With the default
        // strict handler dump would throw on the steps that hold a stray \xC3 or \xFF.
        EXPECT_EQ(readText(file), tree.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n")
            << value;
    }
}

TEST_F(PreferenceStore, FilesThatAreNoObjectDoNotOpenAndStayAsTheyWere) {
    // Being valid JSON is not enough: an array, a number and a string are refused like the broken
    // texts. "{} {}" starts with a complete object and fails because more text follows it.
    const char* contents[] = {"{\"useRefPts\": tru", "[1, 2]", "3", "", "\"text\"", "{} {}", "\xFF\xFE"};
    for (const char* content : contents) {
        writeText(file, content);
        Preferences fresh;
        EXPECT_FALSE(fresh.open(file)) << content;
        EXPECT_TRUE(fresh.isEmpty()) << content;
        BoolPref item;
        // A store without a tree can't create the key either, and persist has nothing to write,
        // which is why the refused file keeps its bytes.
        EXPECT_FALSE(fresh.getOrCreateBoolPref("useRefPts", true, item));
        EXPECT_FALSE(fresh.persist(file));
        EXPECT_EQ(readText(file), content);
    }
}

// Bytes that are not UTF-8 cost the text they stand in: each bad sequence
// reads as U+FFFD and the rest of the file as written.
TEST_F(PreferenceStore, AFileWithStrayBytesOpensWithThemRepaired) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    // In the first case \xE9 announces a longer sequence, but the byte after it is the closing
    // quote. Only \xE9 may be replaced; if the quote were swallowed with it, the string would run
    // on and the flag after it would be lost. The last case puts the bad byte in a key, which is
    // then found under its repaired name.
    const Case cases[] = {
        {"{\"list\": \"30/30|Caf\xE9\", \"flag\": false}", "list", "30/30|Caf\uFFFD"},
        {"{\"list\": \"\xC3\", \"flag\": false}", "list", "\uFFFD"},
        {"{\"k\xFF\": \"v\", \"flag\": false}", "k\uFFFD", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(file, c.text);
        Preferences fresh;
        ASSERT_TRUE(fresh.open(file));
        StringPref text;
        BoolPref flag;
        ASSERT_TRUE(fresh.getOrCreateStringPref(c.key, "", text));
        EXPECT_EQ(text.stringValue(), c.value);
        // The default is true and the file says false, so a false answer proves that the key after
        // the damaged text was really read and not created.
        ASSERT_TRUE(fresh.getOrCreateBoolPref("flag", true, flag));
        EXPECT_FALSE(flag.boolValue());
        ASSERT_TRUE(fresh.persist(file));
        // The parser throws on invalid UTF-8, so getting a value here also shows that the repaired
        // text, not the stray byte, reached the disk.
        EXPECT_EQ(nlohmann::json::parse(readText(file)).at(c.key), c.value);
    }
}

// Only a file refused for what it holds is moved aside, to a name no other
// file has, and only while it is as it was refused.
TEST_F(PreferenceStore, OnlyAFileRefusedForWhatItHoldsIsSetAside) {
    std::string keptAs;
    EXPECT_FALSE(store.setAside(file, keptAs)) << "nothing was refused";

    writeText(file, "{\"flag\": tru");
    // This takes the first name setAside would use, so the refused file has to go to "(unreadable
    // 2)" and must not overwrite the one already there.
    writeText(folder / "Preferences (unreadable)", "the user's");
    ASSERT_FALSE(store.open(file));
    ASSERT_TRUE(store.setAside(file, keptAs));
    EXPECT_EQ(keptAs, "Preferences (unreadable 2)");
    EXPECT_EQ(readText(folder / "Preferences (unreadable 2)"), "{\"flag\": tru");
    EXPECT_EQ(readText(folder / "Preferences (unreadable)"), "the user's");
    // The first call has moved the file away and used up the refusal. The path is free again, so
    // the open below creates a new empty object there.
    EXPECT_FALSE(store.setAside(file, keptAs)) << "once";
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(readText(file), "{}\n");

    Preferences changed;
    writeText(folder / "other", "[1]");
    ASSERT_FALSE(changed.open(folder / "other"));
    // The new text is an array too and would be refused as well, but it is not the text that open
    // saw. Moving it would put aside content that was never judged.
    writeText(folder / "other", "[1, 2]");
    EXPECT_FALSE(changed.setAside(folder / "other", keptAs)) << "changed since";
    EXPECT_EQ(readText(folder / "other"), "[1, 2]");

    // Both paths here are refused for a reason other than content: one is a directory, and the
    // other holds a valid object but lacks write permission. Neither may be renamed.
    Preferences refused;
    fs::create_directory(folder / "a folder");
    ASSERT_FALSE(refused.open(folder / "a folder"));
    EXPECT_FALSE(refused.setAside(folder / "a folder", keptAs));
    writeText(folder / "read-only", "{}");
    fs::permissions(folder / "read-only", fs::perms::owner_read);
    ASSERT_FALSE(refused.open(folder / "read-only"));
    EXPECT_FALSE(refused.setAside(folder / "read-only", keptAs));
    EXPECT_TRUE(fs::is_directory(folder / "a folder"));
    EXPECT_EQ(readText(folder / "read-only"), "{}");
}

TEST_F(PreferenceStore, PathsThatNameNoFileCreateNothing) {
    fs::create_directory(folder / "Orvane 16");
    // The link points to a file that does not exist. Creating a missing file through it would make
    // "nowhere" appear, which is checked below.
    fs::create_symlink(folder / "nowhere", folder / "link");
    const std::string paths[] = {folder / "Orvane 16", folder / "missing/Preferences", folder / "link", ""};
    for (const auto& path : paths) {
        Preferences fresh;
        EXPECT_FALSE(fresh.open(path)) << path;
    }
    EXPECT_TRUE(fs::is_directory(folder / "Orvane 16"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    ASSERT_TRUE(store.open(file));
    // Even an open store with a good tree can't write over a directory, and the failed attempt
    // must not leave a temporary file inside it.
    EXPECT_FALSE(store.persist(folder / "Orvane 16"));
    EXPECT_TRUE(fs::is_empty(folder / "Orvane 16"));
}

TEST_F(PreferenceStore, MissingKeysAreCreatedInOrderAndPresentOnesKept) {
    writeText(file, R"({"snapDist": 7.5, "other": [1]})");
    ASSERT_TRUE(store.open(file));
    NumberPref freq, snap;
    BoolPref help;
    StringPref due;
    EXPECT_TRUE(store.getOrCreateStringPref("vCheckDue", "2026-12-16", due));
    EXPECT_TRUE(store.getOrCreateNumberPref("vCheckFreq", 30, freq));
    EXPECT_TRUE(store.getOrCreateBoolPref("useHelpText", true, help));
    // The key exists, so the default 3.0 is ignored and the 7.5 from the file stays.
    EXPECT_TRUE(store.getOrCreateNumberPref("snapDist", 3.0, snap));
    EXPECT_EQ(snap.floatValue(), 7.5);
    EXPECT_EQ(freq.intValue(), 30);
    ASSERT_TRUE(store.persist(file));

    const std::string text = readText(file);
    // Only ordered_json can show the order on disk. The keys from the file come first, then the
    // created ones in the order of the calls above; asking for snapDist last does not move it.
    const auto tree = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"snapDist", "other", "vCheckDue", "vCheckFreq", "useHelpText"}));
    EXPECT_EQ(tree["other"], nlohmann::json::array({1}));
    // Integers stay whole numbers on disk, reals stay reals.
    EXPECT_NE(text.find("\"vCheckFreq\": 30,"), std::string::npos) << text;
    EXPECT_TRUE(tree["vCheckFreq"].is_number_integer());
    // 3.0 has no fraction, so a writer that shortened it to 3 would turn the real into an integer
    // at the next parse.
    snap.setFloatValue(3.0);
    ASSERT_TRUE(store.persist(file));
    EXPECT_TRUE(nlohmann::json::parse(readText(file))["snapDist"].is_number_float());
}

TEST_F(PreferenceStore, WrongTypedKeysLeaveTheirItemsUnbound) {
    // Each value has another type than the one asked for below, and none is converted: "30" is not
    // taken as a number, nor true as 1.
    writeText(file, R"({"useRefPts": "yes", "snapDist": true, "vCheckDue": 12, "vCheckFreq": "30"})");
    ASSERT_TRUE(store.open(file));
    BoolPref refPts;
    NumberPref snap, freq;
    StringPref due;
    EXPECT_FALSE(store.getOrCreateBoolPref("useRefPts", true, refPts));
    EXPECT_FALSE(store.getOrCreateNumberPref("snapDist", 3.0, snap));
    EXPECT_FALSE(store.getOrCreateStringPref("vCheckDue", "2026-01-01", due));
    EXPECT_FALSE(store.getOrCreateNumberPref("vCheckFreq", 30, freq));
    EXPECT_FALSE(refPts.isBound());
    // An unbound item reads as false, zero or empty text, not as the default passed to the call
    // that failed: that was true here, and 3.0 and 30 for the two numbers.
    EXPECT_FALSE(refPts.boolValue());
    EXPECT_EQ(snap.floatValue(), 0.0);
    EXPECT_EQ(freq.intValue(), 0);
    EXPECT_EQ(due.stringValue(), "");
    // The setters report failure instead of replacing the value of the wrong type, so the file
    // written below still holds what the user had.
    EXPECT_FALSE(refPts.setBoolValue(false));
    EXPECT_FALSE(snap.setFloatValue(5));
    EXPECT_FALSE(due.setStringValue("2027-01-01"));
    ASSERT_TRUE(store.persist(file));
    EXPECT_EQ(nlohmann::json::parse(readText(file)),
              nlohmann::json::parse(R"({"useRefPts": "yes", "snapDist": true, "vCheckDue": 12, "vCheckFreq": "30"})"));
}

TEST_F(PreferenceStore, NumbersReadAsIntegersAndRealsEitherWay) {
    writeText(file, R"({"a": 2.9, "b": -2.9, "c": 1e300, "d": 18446744073709551615, "e": 7})");
    ASSERT_TRUE(store.open(file));
    struct Case {
        const char* key;
        std::int64_t integer;
        double real;
    };
    // Reading as an integer drops the fraction toward zero, so -2.9 gives -2 and not -3. Values
    // beyond the signed 64-bit range stop at its maximum: 18446744073709551615 fits only an
    // unsigned integer and would otherwise wrap to -1.
    const Case cases[] = {
        {"a", 2, 2.9},
        {"b", -2, -2.9},
        {"c", std::numeric_limits<std::int64_t>::max(), 1e300},
        {"d", std::numeric_limits<std::int64_t>::max(), 18446744073709551615.0},
        {"e", 7, 7.0},
    };
    for (const auto& c : cases) {
        NumberPref item;
        ASSERT_TRUE(store.getOrCreateNumberPref(c.key, 0, item)) << c.key;
        EXPECT_EQ(item.intValue(), c.integer) << c.key;
        EXPECT_EQ(item.floatValue(), c.real) << c.key;
    }
}

TEST_F(PreferenceStore, NonFiniteRealsAreRefusedSoTheFileStaysJson) {
    ASSERT_TRUE(store.open(file));
    NumberPref snap;
    ASSERT_TRUE(store.getOrCreateNumberPref("snapDist", 3.0, snap));
    // JSON has no notation for NaN or infinity, and the JSON library writes both as null, which
    // would no longer read back as a number. The setter refuses them and the earlier 3.0 stays.
    EXPECT_FALSE(snap.setFloatValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(snap.setFloatValue(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(snap.floatValue(), 3.0);
    ASSERT_TRUE(store.persist(file));
    EXPECT_EQ(nlohmann::json::parse(readText(file))["snapDist"], 3.0);
}

TEST_F(PreferenceStore, LoadRereadsTheFileAndKeepsTheTreeWhenItIsBroken) {
    ASSERT_FALSE(store.load(file));  // not open yet
    writeText(file, R"({"copyArt": false})");
    ASSERT_TRUE(store.open(file));
    BoolPref copyArt;
    ASSERT_TRUE(store.getOrCreateBoolPref("copyArt", false, copyArt));
    // The file is changed behind the store's back. The item was bound while the value was false,
    // so reading true after load shows that it looks its value up in the new tree.
    writeText(file, R"({"copyArt": true})");
    ASSERT_TRUE(store.load(file));
    EXPECT_TRUE(copyArt.boolValue());  // items follow their key into the new tree
    writeText(file, "{broken");
    EXPECT_FALSE(store.load(file));
    EXPECT_TRUE(copyArt.boolValue());
}

TEST_F(PreferenceStore, AWriteCutShortLeavesTheOldFileWhole) {
    const std::string old = R"({"projectionMenuData": "30/30|Isometric"})";
    writeText(file, old);
    ASSERT_TRUE(store.open(file));
    StringPref menu;
    ASSERT_TRUE(store.getOrCreateStringPref("projectionMenuData", "", menu));
    // The new text is 64 KB, well past the 4096-byte limit set below, so the write is sure to fail
    // part of the way through.
    ASSERT_TRUE(menu.setStringValue(std::string(64 * 1024, 'x')));

    // Let the system stop every write past 4 KB, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that persist can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // a failed check can't leave the rest of the test run under them.
    const bool written = store.persist(file);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(readText(file), old);
    // One entry means that the half-written temporary file was removed as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1);
    ASSERT_TRUE(store.persist(file));  // with room again the new text arrives whole
    EXPECT_EQ(nlohmann::json::parse(readText(file))["projectionMenuData"].get<std::string>().size(), 64u * 1024u);
}

TEST_F(PreferenceStore, ItemsOfAStoreThatFailedToOpenAreInert) {
    writeText(file, "not json");
    ASSERT_FALSE(store.open(file));
    BoolPref flag;
    NumberPref number;
    StringPref text;
    // All three kinds of item fail in the same way on a store without a tree, and as with wrong
    // types the defaults given here never show in the getters.
    EXPECT_FALSE(store.getOrCreateBoolPref("useRefPts", true, flag));
    EXPECT_FALSE(store.getOrCreateNumberPref("vCheckFreq", 30, number));
    EXPECT_FALSE(store.getOrCreateStringPref("vCheckDue", "x", text));
    EXPECT_FALSE(flag.boolValue());
    EXPECT_EQ(number.intValue(), 0);
    EXPECT_FALSE(number.setIntValue(4));
    EXPECT_FALSE(text.setStringValue("y"));
    EXPECT_EQ(readText(file), "not json");
}

}  // namespace
