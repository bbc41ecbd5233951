// The record of a transformation object in its dictionary, finding and
// flagging objects, and re-anchoring an object that is projected.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

using orv::TransformRecord;
using orv::TransformStep;
using qz::gGlobals;

class ObjectRecord : public ObjectSession {};

TEST_F(ObjectRecord, RoundTripsAsTheHostStoresReals) {
    // A plug-in group written by hand, with source art but no record yet; writeObjDict below has
    // to create the entry itself.
    load("plugin obj {\n edit {\n  rect e 0 0 10 10\n }\n}");
    const qz::ArtHandle obj = art("obj").hostArtHandle();
    // `written` goes into the record as a double and `read` is what must come back after the trip
    // through the host's 32-bit reals.
    struct Case {
        double written;
        double read;
    };
    // Past the float range the host keeps the largest float, which reads as
    // missing: the record's default.
    const Case cases[] = {{0.1, 0.10000000149011612},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {1e39, 0.0},
                          {-std::numeric_limits<double>::infinity(), 0.0},
                          {12.5, 12.5}};
    // The comparisons below are exact. 0.1 has no exact float and comes back as
    // 0.10000000149011612, while 12.5 has one and returns unchanged.
    for (const Case& c : cases) {
        // The typed text is stored apart from the amount, so it must survive even in the cases
        // where the amount reads back as 0.
        TransformRecord r = record(6, {{2, 3, c.written, "0.1 typed"}});
        // Just x takes the value under test. The same number also goes through the step amount and
        // the extrusion, so array entries and plain entries are held to one rule.
        r.anchorOffset = ArtboardPoint(c.written, 1);
        r.extrusion = c.written;
        ASSERT_TRUE(plugin().writeObjDict(r, obj));
        const TransformRecord back = plugin().readObjDict(obj);
        ASSERT_EQ(back.steps.size(), 1u);
        EXPECT_EQ(back.steps[0].amount, c.read) << c.written;
        EXPECT_EQ(back.steps[0].text, "0.1 typed");
        EXPECT_EQ(back.steps[0].op, 2);
        EXPECT_EQ(back.steps[0].axis, 3);
        EXPECT_EQ(back.anchorOffset.x, c.read);
        EXPECT_EQ(back.extrusion, c.read);
        EXPECT_EQ(back.orientation, 6);
        // The handle is not among the stored keys listed below; reading fills it in from the
        // object that was asked for.
        EXPECT_EQ(back.art, obj);
    }
    // Checked after five writes to the same object, so this also shows that writing a record again
    // neither repeats a key nor changes the order.
    EXPECT_EQ(entry("obj").keys(),
              (std::vector<std::string>{"objOperations", "operationAxis", "objOpAmounts", "objAmountStr",
                                        "anchorPtOffsetX", "anchorPtOffsetY", "movePtOffsetX", "movePtOffsetY",
                                        "objOrientation", "objExtrusion"}))
        << "the ten keys in their order";
}

TEST_F(ObjectRecord, ReadsWhatTheArraysHoldAndDefaultsTheRest) {
    load("plugin obj {\n edit {\n  rect e 0 0 10 10\n }\n}\nplugin bare {\n edit {\n  rect f 0 0 1 1\n }\n}");
    const qz::ArtHandle obj = art("obj").hostArtHandle();
    // Writing an empty record first gives the object all its entries, so the edits below replace
    // single ones and leave the axis and text arrays empty.
    ASSERT_TRUE(plugin().writeObjDict(record(1), obj));
    EXPECT_TRUE(plugin().readObjDict(obj).steps.empty()) << "an empty record writes four empty arrays";
    EXPECT_EQ(entry("obj").getArrayEntry("objOperations").size(), 0);
    // The array must be present as well as empty.
    EXPECT_TRUE(entry("obj").getArrayEntry("objOperations").valid());

    kit::Dictionary e = entry("obj");
    kit::Array ops, amounts;
    // Two operations against three amounts: the arrays are made to disagree in length on purpose.
    ops.appendEntry(std::int32_t(1));
    ops.appendEntry(std::int32_t(2));
    for (double a : {10.0, 20.0, 30.0}) amounts.appendEntry(a);
    e.setArrayEntry("objOperations", ops);
    e.setArrayEntry("objOpAmounts", amounts);
    e.setStringEntry("objOrientation", "five");  // mistyped: keeps its default
    const TransformRecord back = plugin().readObjDict(obj);
    // The longest array sets the number of steps. The third step has the amount 30 but no
    // operation, so its op falls back to 0 instead of the step being dropped.
    ASSERT_EQ(back.steps.size(), 3u);
    EXPECT_EQ(back.steps[0].op, 1);
    EXPECT_EQ(back.steps[1].op, 2);
    EXPECT_EQ(back.steps[2].op, 0);
    EXPECT_EQ(back.steps[2].amount, 30.0);
    EXPECT_EQ(back.orientation, 1);

    // This group never had a record written. Reading it still gives a usable default one, with
    // orientation 1 and the group's own handle.
    const TransformRecord none = plugin().readObjDict(art("bare").hostArtHandle());
    EXPECT_EQ(none.orientation, 1);
    EXPECT_EQ(none.extrusion, 0.0);
    EXPECT_TRUE(none.steps.empty());
    EXPECT_EQ(none.anchorOffset, ArtboardPoint(0, 0));
    EXPECT_EQ(none.art, art("bare").hostArtHandle());
    EXPECT_FALSE(plugin().writeObjDict(record(1), art("e").hostArtHandle())) << "a path is no plug-in group";
}

TEST_F(ObjectRecord, FlagsEveryVisibleUnlockedObjectAndFindsTheSingleSelectedOne) {
    load("plugin a {\n edit {\n  rect ea 0 0 10 10\n }\n}\nplugin b {\n edit {\n  rect eb 20 0 10 10\n }\n}\n"
         "plugin c {\n edit {\n  rect ec 40 0 10 10\n }\n}\nplugin d {\n edit {\n  rect ed 60 0 10 10\n }\n}");
    for (const char* n : {"a", "b", "c", "d"}) plugin().writeObjDict(record(1), art(n).hostArtHandle());
    // Writing the four records flags their objects, so those updates are let through here and
    // cannot be counted further down.
    settle();
    host.documents().hide(art("b").hostArtHandle());
    host.documents().lock(art("c").hostArtHandle());
    host.documents().select(art("d").hostArtHandle());
    settle();
    // Counted from after the selection has settled, so the difference holds just what
    // collectObjArt causes.
    const int before = updates();
    plugin().collectObjArt(true);
    settle();
    EXPECT_EQ(updates() - before, 2) << "a and the selected d; not the hidden b or the locked c";

    EXPECT_EQ(plugin().findSelectedOrvObject(), art("d").hostArtHandle());
    // select adds to the selection, so d stays selected beside a and there is no longer a single
    // object to find.
    host.documents().select(art("a").hostArtHandle());
    EXPECT_EQ(plugin().findSelectedOrvObject(), qz::kNoArt) << "two selected: none is current";
    EXPECT_TRUE(plugin().objectWidgetsEnabled);
    EXPECT_TRUE(plugin().hasObjDict(art("a"))) << "still an object with none current";
    // The path inside an object is not itself an object; the record belongs to the plug-in group
    // around it.
    EXPECT_FALSE(plugin().hasObjDict(art("ea")));
}

// The target is where the projection took the anchor, reference points
// included: with them on, the axonometric point does not divert it.
TEST_F(ObjectRecord, ReanchoringSetsTheOrientationAndMovesTheAnchorOntoTheTarget) {
    // `landing` is where the anchor must end up. It is the target in every case, so a result at
    // `common` would show that the axonometric point had taken over.
    struct Case {
        orv::ProjectionType type;
        bool refPts;
        std::int32_t orientation;
        ArtboardPoint landing;
    };
    // `common` lies well away from the target, so the two cannot be confused within the tolerance.
    const ArtboardPoint target(300, 200), common(500, 400);
    const Case cases[] = {
        {orv::UnprojectFromTopLeft, false, 1, target}, {orv::UnprojectFromTopRight, false, 1, target},
        {orv::UnprojectFromLeft, true, 1, target},     {orv::UnprojectFromRight, false, 1, target},
        {orv::ProjectToTopLeft, false, 7, target},     {orv::ProjectToTopRight, true, 8, target},
        {orv::ProjectToLeft, false, 5, target},        {orv::ProjectToRight, true, 6, target},
    };
    // Each round starts from a new document and a new object, because re-anchoring moves the
    // source art and rewrites the record.
    for (const Case& c : cases) {
        host.documents().newDocument();
        settle();
        makeObject("obj", "  rect e 100 100 40 20", record(1));
        // Offsets the anchor from the centre of the source art, which is (120, 110), to (125,
        // 110). Landing it on (300, 200) takes a shift of (175, 90), and the centre itself ends at
        // (295, 200).
        ASSERT_TRUE(entry("obj").setRealEntry("anchorPtOffsetX", 5));
        gGlobals.useRefPts = c.refPts;
        gGlobals.commonOrvPt = common;
        Art obj = art("obj");
        ArtboardPoint to = target;
        ASSERT_TRUE(plugin().reanchorObject(obj, c.type, gGlobals.currentView, to));
        // No case expects 0, so an entry that cannot be read fails the comparison instead of
        // passing by chance.
        std::int32_t orientation = 0;
        entry("obj").getIntegerEntry("objOrientation", orientation);
        EXPECT_EQ(orientation, c.orientation) << c.type;
        const ArtboardPoint anchor = editOf("obj").bounds().midCenter() + ArtboardPoint(5, 0);
        views_test::expectNear(anchor, c.landing, 1e-9, "anchor");
    }
    // Both are globals that outlive the test, so they are put back for the tests that run after
    // it.
    gGlobals.useRefPts = false;
    gGlobals.commonOrvPt = qz::unsetPoint();
}

TEST_F(ObjectRecord, AnUnsetTargetMovesNothingButRewritesAndFlags) {
    makeObject("obj", "  rect e 100 100 40 20", record(1));
    Art obj = art("obj");
    // The unset point stands for a projection that gives the anchor no place to go.
    ArtboardPoint to = qz::unsetPoint();
    const int before = updates();
    ASSERT_TRUE(plugin().reanchorObject(obj, orv::ProjectToLeft, gGlobals.currentView, to));
    settle();
    // The source rectangle keeps its centre, 100 + 40 / 2 and 100 + 20 / 2, although its
    // orientation changes to 5 below.
    EXPECT_EQ(editOf("obj").bounds().midCenter(), ArtboardPoint(120, 110));
    std::int32_t orientation = 0;
    entry("obj").getIntegerEntry("objOrientation", orientation);
    EXPECT_EQ(orientation, 5);
    // One update although nothing moved: the new orientation still changes what the result has to
    // show.
    EXPECT_EQ(updates() - before, 1);
    Art path = art("e");
    // A plain path cannot be re-anchored, and the call reports that by returning false.
    EXPECT_FALSE(plugin().reanchorObject(path, orv::ProjectToLeft, gGlobals.currentView, to));
}

// Two objects selected and projected from the menu: each is re-anchored
// once, its source art untouched by the projection itself.
TEST_F(ObjectRecord, ProjectingTwoSelectedObjectsReanchorsEachWhole) {
    makeObject("a", "  rect ea 100 100 40 20", record(1));
    makeObject("b", "  rect eb 300 100 40 20", record(1));
    host.documents().select(art("a").hostArtHandle());
    host.documents().select(art("b").hostArtHandle());
    // The source rectangles are selected along with their objects, so the command meets each
    // rectangle twice: as part of an object and as art of its own. The second must be passed over.
    host.documents().select(art("ea").hostArtHandle());
    host.documents().select(art("eb").hostArtHandle());
    settle();
    ASSERT_TRUE(choose("Project to Left"));
    for (const char* name : {"ea", "eb"}) {
        const auto b = art(name).bounds();
        EXPECT_NEAR(b.width(), 40.0, 1e-9) << name << " was not projected as plain art";
        EXPECT_NEAR(b.height(), 20.0, 1e-9) << name;
    }
    std::int32_t orientation = 0;
    // Read from b, the second object, to show that the command went on past the first.
    entry("b").getIntegerEntry("objOrientation", orientation);
    EXPECT_EQ(orientation, 5);
}

// Objects projected together from the menu, without reference points:
// each anchor (the centre of its source art plus its anchor offset) goes
// where the projection takes the centre of a plain rectangle in its place,
// so their layout is kept; one alone keeps its anchor, however often.
TEST_F(ObjectRecord, ObjectsProjectedTogetherKeepTheirLayout) {
    // `source` is a rectangle whose name is "e" followed by the object's name; the test relies on
    // that to find it again.
    struct Object {
        const char* name;
        const char* source;
        ArtboardPoint anchorOffset;
        std::vector<TransformStep> steps;
    };
    // `times` is how often the command is chosen in a row, and `orientation` is what each record
    // must hold after the last time.
    struct Case {
        const char* what;
        std::vector<Object> objects;
        const char* item;
        int times;
        std::int64_t orientation;
    };
    const Case cases[] = {
        {"two side by side",
         {{"a", "rect ea 100 100 40 20", {0, 0}, {}}, {"b", "rect eb 300 100 40 20", {0, 0}, {}}},
         "Project to Left", 1, 5},
        {"three, one with an anchor offset and a move",
         {{"a", "rect ea 100 100 40 20", {10, -5}, {{2, 1, 30, "30 pt"}}},
          {"b", "rect eb 300 100 40 20", {0, 0}, {}},
          {"c", "rect ec 200 300 20 20", {0, 0}, {{1, 2, 45, "45°"}}}},
         "Project to Top (Right)", 1, 8},
        {"one with a move, projected three times",
         {{"a", "rect ea 100 100 40 20", {0, 0}, {{2, 3, 40, "40 pt"}}}}, "Project to Right", 3, 6},
        {"two, unprojected", {{"a", "rect ea 100 100 40 20", {0, 0}, {}}, {"b", "rect eb 300 100 40 20", {0, 0}, {}}},
         "Unproject from Left", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plain rectangles centred on the anchors, projected alike.
        openDocument();
        std::string plain;
        for (const Object& o : c.objects) {
            // Loaded just to measure it. For the object with the offset (10, -5), the rectangle at
            // 100 100 becomes one at 110 95, whose centre (130, 105) is that object's anchor.
            load(o.source);
            const kit::ArtboardRect b = art(std::string("e") + o.name).bounds().offset(o.anchorOffset.x, o.anchorOffset.y);
            plain += "rect p" + std::string(o.name) + " " + std::to_string(b.left()) + " " + std::to_string(b.top()) +
                     " " + std::to_string(b.width()) + " " + std::to_string(b.height()) + "\nselect p" + o.name + "\n";
        }
        // A new document leaves the measured rectangles behind, so the projection sees nothing but
        // the plain ones, all selected together.
        openDocument();
        load(plain);
        settle();
        for (int i = 0; i < c.times; ++i) ASSERT_TRUE(choose(c.item));
        std::vector<ArtboardPoint> anchors;
        // Read after the projection, so these are the places where the anchors of the objects have
        // to arrive.
        for (const Object& o : c.objects) anchors.push_back(art(std::string("p") + o.name).bounds().midCenter());

        openDocument();
        for (const Object& o : c.objects) {
            TransformRecord r = record(1, o.steps);
            r.anchorOffset = o.anchorOffset;
            makeObject(o.name, std::string("  ") + o.source, r);
        }
        // Selected after all of them are made, so that one command takes them together, as it did
        // the plain rectangles.
        for (const Object& o : c.objects) host.documents().select(art(o.name).hostArtHandle());
        settle();
        for (int i = 0; i < c.times; ++i) ASSERT_TRUE(choose(c.item));
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            const Object& o = c.objects[i];
            const TransformRecord r = plugin().readObjDict(art(o.name).hostArtHandle());
            // Measured on the source art, not on the result. The steps move just the result, so an
            // object with a move of 30 or 40 is held to the same place as one without steps.
            views_test::expectNear(editOf(o.name).bounds().midCenter() + r.anchorOffset, anchors[i], 1e-6, o.name);
            EXPECT_EQ(r.orientation, c.orientation) << o.name;
            EXPECT_TRUE(resultOf(o.name).firstChild().valid()) << o.name;
        }
    }
}

// A record entry that is no dictionary: the object still counts, reads as
// the default record, and a projection stores its orientation in a whole
// record written in its place.
TEST_F(ObjectRecord, ARecordThatIsNoDictionaryReadsAsTheDefaultOne) {
    // Each function stores a value of another type under the record's key: an integer, a real, a
    // string, a boolean and an array.
    const std::function<void(kit::Dictionary&)> damage[] = {
        [](kit::Dictionary& d) { d.setIntegerEntry(orv::kObjectRecordEntry, 7); },
        [](kit::Dictionary& d) { d.setRealEntry(orv::kObjectRecordEntry, 2.5); },
        [](kit::Dictionary& d) { d.setStringEntry(orv::kObjectRecordEntry, "steps"); },
        [](kit::Dictionary& d) { d.setBoolEntry(orv::kObjectRecordEntry, true); },
        [](kit::Dictionary& d) {
            kit::Array a;
            a.appendEntry(std::int32_t(2));
            d.setArrayEntry(orv::kObjectRecordEntry, a);
        },
    };
    int n = 0;
    for (const auto& damageRecord : damage) {
        SCOPED_TRACE(n++);
        openDocument();
        load("plugin obj {\n edit {\n  rect e 100 100 40 20\n }\n}");
        kit::Dictionary d = art("obj").dictionary();
        damageRecord(d);
        // Confirms that the damage took hold: the entry can no longer be opened as a dictionary.
        ASSERT_FALSE(entry("obj").valid());
        host.documents().select(art("obj").hostArtHandle());
        settle();
        EXPECT_EQ(plugin().currentRecord.art, art("obj").hostArtHandle()) << "still a transformation object";
        EXPECT_TRUE(plugin().currentRecord.steps.empty());
        EXPECT_EQ(plugin().currentRecord.orientation, 1);

        ASSERT_TRUE(choose("Project to Left"));
        // The projection has replaced the odd value with a real dictionary, so the record can be
        // opened again.
        ASSERT_TRUE(entry("obj").valid());
        const TransformRecord r = plugin().readObjDict(art("obj").hostArtHandle());
        EXPECT_EQ(r.orientation, 5);
        EXPECT_TRUE(r.steps.empty());
        EXPECT_EQ(entry("obj").keys().size(), 10u) << "a whole record";
        // A single object is projected about its own anchor, so the source keeps its centre at
        // (120, 110).
        views_test::expectNear(editOf("obj").bounds().midCenter(), ArtboardPoint(120, 110), 1e-9);
        const Art copy = resultOf("obj").firstChild();
        ASSERT_TRUE(copy.valid()) << "regenerated on the left face";
        // A height clearly different from the source's 20 shows that the copy was really projected
        // and not just copied across.
        EXPECT_GT(std::fabs(copy.bounds().height() - 20.0), 1.0);
    }
}

TEST_F(ObjectRecord, CopyModeLeavesACopyWithTheSameRecord) {
    makeObject("obj", "  rect e 100 100 40 20", record(1, {{2, 1, 10, "10"}}));
    host.documents().select(art("obj").hostArtHandle());
    settle();
    // No modifier keys are held, so the copy below is due to the copyArt setting.
    host.setModifiers(0);
    gGlobals.copyArt = true;
    ASSERT_TRUE(choose("Project to Left"));
    // Switched off again straight after the command, since the setting is global and would make
    // later projections copy as well.
    gGlobals.copyArt = false;
    // The copy is looked for directly before the object among its siblings; the object keeps its
    // name, so art("obj") is still the projected one.
    const Art copy = art("obj").prevSibling();
    ASSERT_TRUE(plugin().hasObjDict(copy));
    const TransformRecord r = plugin().readObjDict(copy.hostArtHandle());
    ASSERT_EQ(r.steps.size(), 1u);
    EXPECT_EQ(r.steps[0].text, "10");
    EXPECT_EQ(r.orientation, 1) << "the copy stays as it was";
    EXPECT_FALSE(resultOf("obj").firstChild().isEmpty());
    EXPECT_FALSE(copy.pluginGroup().resultArt().firstChild().isEmpty()) << "the copy was regenerated";
}

}  // namespace
}  // namespace solids_test
