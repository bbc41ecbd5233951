// Art whose stamp dictionary nests 100,000 deep, projected in copy mode in
// each way a user has: every copy and every outline piece carries the whole
// stamp, a change to one copy's stamp is that copy's alone, undo puts the
// document back, and the copies share the stamp until one is written
// rather than each holding all of it.

#include <malloc.h>

#include <cmath>
#include <string>

#include "host/panel_driver.h"
#include "tests/views/plugin_session.h"
#include "views/art_stamp.h"

namespace views_test {
namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::Dictionary;

constexpr int kDeep = 100000;
constexpr int kOption = 2;
constexpr const char* kLeftButton = "Click to project selected art to left plane, shift-click to unproject";

// Heap bytes in use (the sanitizers' allocator keeps its own count, and
// there this reads 0, which the bounds below pass).
std::size_t heapInUse() { return mallinfo2().uordblks; }

// An 18-sided polygon: the panel's dressing cuts its outline into a piece
// per side, each a copy of the path.
std::string polygon() {
    std::string text = "path star";
    for (int i = 0; i < 18; ++i)
        text += " " + std::to_string(200 + 60 * std::cos(i * M_PI / 9)) + "," +
                std::to_string(200 + 60 * std::sin(i * M_PI / 9));
    return text + " closed fill=gray(0.5)\nselect star";
}

// The value at the bottom of art's stamp, -1 when the chain breaks.
int bottomOf(const Art& art) {
    Dictionary d = art.dictionary().getDictEntry(orv::stamp::kEntry);
    for (int i = 0; i < kDeep && d.valid(); ++i) d = d.getDictEntry("inner");
    std::int32_t v = -1;
    return d.getIntegerEntry("bottom", v) ? v : -1;
}

void setBottom(const Art& art, std::int32_t value) {
    Dictionary d = art.dictionary().getDictEntry(orv::stamp::kEntry);
    for (int i = 0; i < kDeep && d.valid(); ++i) d = d.getDictEntry("inner");
    ASSERT_TRUE(d.setIntegerEntry("bottom", value));
}

class DeepStamp;

struct CopyWay {
    const char* name;
    void (DeepStamp::*project)();
};

std::ostream& operator<<(std::ostream& out, const CopyWay& c) { return out << c.name; }

class DeepStamp : public PluginSession, public ::testing::WithParamInterface<CopyWay> {
public:
    void byMenuWithCopyArt() {
        gGlobals.copyArt = true;
        ASSERT_TRUE(choose("Project to Left"));
    }
    void byPanelButtonWithOption() {
        ASSERT_EQ(host.panel("Orvane Projection").show(), "");
        host.setModifiers(kOption);
        ASSERT_EQ(host.panel("Orvane Projection").click(kLeftButton), "");
        host.setModifiers(0);
    }
    // With stroke widths applied the outline pieces stay, each with the stamp.
    void byPanelButtonWithOptionKeepingPieces() {
        gGlobals.extrudeApplyWt = true;
        byPanelButtonWithOption();
    }
    void byOrvToolWithOption() {
        ASSERT_TRUE(host.selectTool("OrvTool"));
        dragFromTo(ArtboardPoint(260, 200), ArtboardPoint(260, 100), kOption);
    }

protected:
    void SetUp() override {
        PluginSession::SetUp();
        plainToolSettings();
        load(polygon());
        host.application().afterEvent();
        const std::size_t before = heapInUse();
        Art star = art("star");
        writeStampChain(star);
        chainBytes = heapInUse() > before ? heapInUse() - before : 0;
    }

    static void writeStampChain(Art star) {
        Dictionary stamp;
        ASSERT_TRUE(star.dictionary().setDictEntry(orv::stamp::kEntry, stamp));
        ASSERT_TRUE(stamp.setRealEntry(orv::stamp::kTilt, 30));
        for (int i = 0; i < kDeep; ++i) {
            Dictionary inner;
            ASSERT_TRUE(stamp.setDictEntry("inner", inner));
            stamp = inner;
        }
        ASSERT_TRUE(stamp.setIntegerEntry("bottom", 7));
    }

    // Every art of the layer that carries a stamp, front to back.
    std::vector<Art> stamped() const {
        std::vector<Art> out;
        walk(kit::CurrentDocument::currentLayer().group(), [&](const Art& a) {
            if (a.dictionary().hasKey(orv::stamp::kEntry)) out.push_back(a);
        });
        return out;
    }

    std::size_t chainBytes = 0;
};

TEST_P(DeepStamp, EveryCopyCarriesTheStampWhichTheyShareUntilOneIsWritten) {
    const std::size_t stores = host.documents().current()->storeCount();
    const std::size_t before = heapInUse();
    (this->*GetParam().project)();
    const std::size_t grown = heapInUse() > before ? heapInUse() - before : 0;
    EXPECT_LT(host.documents().current()->storeCount(), stores + kDeep / 10) << "the copies share the stamp";
    EXPECT_LE(grown, chainBytes / 3) << "a copy takes the stamp's top level, not all of it (the stamp: "
                                     << chainBytes << " bytes)";
    EXPECT_TRUE(host.errors().empty());

    const std::vector<Art> all = stamped();
    ASSERT_GE(all.size(), 2u);
    const Art& first = all.front();
    const Art& last = all.back();
    EXPECT_EQ(bottomOf(first), 7);
    EXPECT_EQ(bottomOf(last), 7);
    // A change through one copy is that copy's own.
    setBottom(last, 8);
    EXPECT_EQ(bottomOf(last), 8);
    EXPECT_EQ(bottomOf(first), 7);
    setBottom(first, 9);
    EXPECT_EQ(bottomOf(last), 8);
    if (all.size() > 2) {
        EXPECT_EQ(bottomOf(all[1]), 7) << "one of " << all.size();
    }

    // Undo takes back the writes and then the projection.
    std::string text;
    while (host.documents().current()->undoCount() > 0 && host.undo(text)) {
    }
    const std::vector<Art> left = stamped();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().name(), "star");
    EXPECT_EQ(bottomOf(left.front()), 7);
    EXPECT_EQ(host.documents().current()->storeCount(), stores);
}

INSTANTIATE_TEST_SUITE_P(Ways, DeepStamp,
                         ::testing::Values(CopyWay{"MenuWithCopyArt", &DeepStamp::byMenuWithCopyArt},
                                           CopyWay{"PanelButtonWithOption", &DeepStamp::byPanelButtonWithOption},
                                           CopyWay{"PanelButtonWithOptionKeepingPieces",
                                                   &DeepStamp::byPanelButtonWithOptionKeepingPieces},
                                           CopyWay{"OrvToolWithOption", &DeepStamp::byOrvToolWithOption}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace views_test
