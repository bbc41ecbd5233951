// Dictionaries and arrays on documents and art.
#include <cfloat>
#include <cmath>
#include <limits>

#include "kit/dictionary.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::CurrentDocument;
using kit::Array;
using kit::Dictionary;

// Stores typed values in dictionaries and arrays, on the current document and on art, and reads
// them back through setters and getters that report success as a bool and give the value through
// an out-parameter. The fixture opens one document before each test, and the entries go into it.
// Dictionary and Array variables behave as handles: once stored, a variable names the stored
// container, so later writes through it reach the document. When the document is closed, those
// handles fail instead of giving old values.
struct RealCase {
    const char* what;
    double stored;
    // Compared exactly, so it is the stored number rounded to float and widened again: 0.1 becomes
    // about 0.1000000015, which is not equal to the double 0.1.
    double readBack;
};

TEST_F(DocumentTest, RealsAreKeptInSinglePrecision) {
    const double inf = std::numeric_limits<double>::infinity();
    const RealCase cases[] = {
        {"35.26439 reads back as its nearest float", 35.26439, double(35.26439f)},
        {"0.1 likewise", 0.1, double(0.1f)},
        {"NaN reads 0", std::nan(""), 0.0},
        {"1e40 clamps to the largest float", 1e40, double(FLT_MAX)},
        {"-1e40 clamps to the lowest float", -1e40, -double(FLT_MAX)},
        {"infinity clamps too", inf, double(FLT_MAX)},
        {"a float stays exact", 0.5, 0.5},
    };
    Dictionary doc = CurrentDocument::dictionary();
    Array list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.setRealEntry("r", c.stored));
        // No case expects -1, so a getter that returned true without writing its result would fail
        // the comparison below.
        double v = -1;
        ASSERT_TRUE(doc.getRealEntry("r", v));
        EXPECT_EQ(v, c.readBack);
        ASSERT_TRUE(list.appendEntry(c.stored));
        // The list grows by one element per case while key "r" is overwritten, so the element just
        // appended is at size() - 1.
        ASSERT_TRUE(list.getRealEntry(list.size() - 1, v));
        EXPECT_EQ(v, c.readBack) << "array elements too";
    }
}

// Each stored type, read back through every getter: only its own finds it.
TEST_F(DocumentTest, AKeyOfAnotherTypeReadsAsMissing) {
    load("path x 0,0 1,1");
    Dictionary d = art("x").dictionary();
    Dictionary sub;
    Array arr;
    d.setRealEntry("real", 1.0);
    d.setIntegerEntry("int", 1);
    d.setBoolEntry("bool", true);
    d.setStringEntry("string", "s");
    d.setDictEntry("dict", sub);
    d.setArrayEntry("array", arr);
    // "absent" is not stored, so it must fail every getter and hasKey, while the other six must
    // fail all getters but their own.
    for (const std::string key : {"real", "int", "bool", "string", "dict", "array", "absent"}) {
        SCOPED_TRACE(key);
        double r = 0;
        std::int32_t i = 0;
        bool b = false;
        std::string s;
        // No conversion between number types: the integer 1 under "int" is not readable as a real,
        // nor the real 1.0 under "real" as an integer.
        EXPECT_EQ(d.getRealEntry(key, r), key == "real");
        EXPECT_EQ(d.getIntegerEntry(key, i), key == "int");
        EXPECT_EQ(d.getBoolEntry(key, b), key == "bool");
        EXPECT_EQ(d.getStringEntry(key, s), key == "string");
        // These getters return a handle instead of a bool, so a miss shows as an empty handle.
        // isEmpty() is about the handle, not the content: the stored dictionary has no entries and
        // still gives a handle that is not empty.
        EXPECT_EQ(d.getDictEntry(key).isEmpty(), key != "dict");
        EXPECT_EQ(d.getArrayEntry(key).isEmpty(), key != "array");
        EXPECT_EQ(d.hasKey(key), key != "absent");
    }
    std::int32_t i = 0;
    Array list;
    list.appendEntry(std::string("text"));
    EXPECT_FALSE(list.getIntegerEntry(0, i)) << "array elements of another type too";
    EXPECT_FALSE(list.getIntegerEntry(1, i)) << "an index past the end";
    EXPECT_FALSE(list.getIntegerEntry(-1, i));
}

TEST_F(DocumentTest, WritesIntoASubDictionaryAreSeenByTheNextRead) {
    Dictionary doc = CurrentDocument::dictionary();
    // Found missing: store a new one and fill that one.
    Dictionary data = doc.getDictEntry("qzOrvDataDict");
    // A missing key gives an empty handle and creates nothing, which is how a caller knows it has
    // to store a dictionary itself.
    ASSERT_TRUE(data.isEmpty());
    // Storing turns the empty handle into one that names the stored dictionary, so the "zoom" and
    // "views" writes after it land in the document.
    ASSERT_TRUE(doc.setDictEntry("qzOrvDataDict", data));
    data.setRealEntry("zoom", 2.0);
    Array views;
    ASSERT_TRUE(data.setArrayEntry("views", views));
    Dictionary view;
    // The view is appended before it gets its name, so the later write has to travel through the
    // view, the array and the data dictionary.
    ASSERT_TRUE(views.appendEntry(view));
    view.setStringEntry("name", "Top");

    // Starts again from the document, so the values are read from what is stored and not through
    // the handles that wrote them.
    Dictionary again = CurrentDocument::dictionary().getDictEntry("qzOrvDataDict");
    double zoom = 0;
    ASSERT_TRUE(again.getRealEntry("zoom", zoom));
    EXPECT_EQ(zoom, 2.0);
    std::string name;
    ASSERT_TRUE(again.getArrayEntry("views").getDictEntry(0).getStringEntry("name", name));
    EXPECT_EQ(name, "Top");
    // A dictionary filled before it is stored keeps what it held.
    Dictionary filled;
    filled.setIntegerEntry("n", 3);
    doc.setDictEntry("filled", filled);
    std::int32_t n = 0;
    EXPECT_TRUE(doc.getDictEntry("filled").getIntegerEntry("n", n));
    EXPECT_EQ(n, 3);
    // Storing a dictionary inside itself stores a copy, not a loop.
    ASSERT_TRUE(doc.setDictEntry("self", doc));
    // The copy was taken while the document dictionary already held "qzOrvDataDict", so that key
    // appears first inside "self".
    EXPECT_NE(docs.dump(CurrentDocument::dictionary().hostHandle()).find("\"self\": {\"qzOrvDataDict\""), std::string::npos);
    EXPECT_TRUE(doc.hasKey("filled")) << "the handle still names the document's dictionary";
    // Likewise an array appended to itself.
    kit::Array list;
    list.appendEntry(std::int32_t{1});
    ASSERT_TRUE(list.appendEntry(list));
    EXPECT_EQ(list.size(), 2) << "the handle still names the outer array";
    // The copy was made before the append took effect: it holds the one integer, while the outer
    // array now holds the integer and the copy.
    EXPECT_EQ(list.getArrayEntry(1).size(), 1);
}

TEST_F(DocumentTest, EveryArtHasItsOwnDictionaryAndDuplicatesCopyIt) {
    load("path a 0,0 1,1\npath b 0,0 2,2");
    Dictionary da = art("a").dictionary();
    Dictionary stamp;
    da.setDictEntry("qzOrvArtDict", stamp);
    // Written after the dictionary was stored on a, so the value belongs to a's art and is there
    // for the duplicate to copy.
    stamp.setRealEntry("qzTilt", 35.26439);
    EXPECT_FALSE(art("b").dictionary().hasKey("qzOrvArtDict"));
    const Art copy = art("a").duplicate(art("a"), kit::PlaceBelow);
    // Changes the source after the copy was made. If both shared one dictionary, the read below
    // would give 0.
    stamp.setRealEntry("qzTilt", 0.0);
    double tilt = 0;
    ASSERT_TRUE(copy.dictionary().getDictEntry("qzOrvArtDict").getRealEntry("qzTilt", tilt));
    EXPECT_EQ(tilt, double(35.26439f)) << "the copy's dictionary is its own";
}

TEST_F(DocumentTest, DictionariesOfAClosedDocumentFailHarmlessly) {
    Dictionary doc = CurrentDocument::dictionary();
    doc.setIntegerEntry("n", 1);
    // The handle outlives its document on purpose: reads, writes and valid() must all answer false
    // from here on.
    docs.close(docs.currentDocument());
    std::int32_t n = 0;
    EXPECT_FALSE(doc.getIntegerEntry("n", n));
    EXPECT_FALSE(doc.setIntegerEntry("n", 2));
    EXPECT_FALSE(doc.valid());
    // A dictionary can be filled before it is stored, as long as a document is open; with none
    // left, even the first write is refused.
    Dictionary fresh;
    EXPECT_FALSE(fresh.setIntegerEntry("n", 1)) << "no document to hold it";
}

}  // namespace
}  // namespace host_test
