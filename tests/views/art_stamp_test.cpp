// The view stamp on art: what writing leaves in the art's dictionary and
// what reading gives back.

#include "kit/dictionary.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::Dictionary;

class ArtStamp : public PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        load("rect r 0 0 10 10");
    }
    Dictionary entry() { return art("r").dictionary().getDictEntry("qzOrvArtDict"); }
};

TEST_F(ArtStamp, WritingCreatesTheThreeKeysAndOverwritesThemLater) {
    orv::Plugin::writeArtAngles(art("r"), 20, 30, 5);
    ASSERT_TRUE(entry().valid());
    EXPECT_EQ(entry().keys(), (std::vector<std::string>{"qzTilt", "qzTurn", "qzSpin"}));
    orv::Plugin::writeArtAngles(art("r"), 35.26439, 45, 0);
    EXPECT_EQ(entry().keys().size(), 3u);
    double tilt = 0, turn = 0, spin = 1;
    EXPECT_TRUE(orv::Plugin::readArtAngles(art("r"), tilt, turn, spin));
    // Stored in the host's single precision.
    EXPECT_EQ(tilt, static_cast<double>(35.26439f));
    EXPECT_EQ(turn, 45.0);
    EXPECT_EQ(spin, 0.0);
}

TEST_F(ArtStamp, ReadingFallsBackToTheCurrentViewKeyByKey) {
    gGlobals.currentView.tilt = 11;
    gGlobals.currentView.turn = 22;
    gGlobals.currentView.viewSpin = 33;
    double tilt = 0, turn = 0, spin = 0;
    EXPECT_FALSE(orv::Plugin::readArtAngles(art("r"), tilt, turn, spin)) << "no stamp";
    EXPECT_EQ(std::vector<double>({tilt, turn, spin}), std::vector<double>({11, 22, 33}));

    // A stamp without its turn: the tilt is read, the spin after it is not.
    Dictionary stamp;
    stamp.setRealEntry("qzTilt", 50);
    stamp.setRealEntry("qzSpin", 7);
    ASSERT_TRUE(art("r").dictionary().setDictEntry("qzOrvArtDict", stamp));
    EXPECT_FALSE(orv::Plugin::readArtAngles(art("r"), tilt, turn, spin));
    EXPECT_EQ(std::vector<double>({tilt, turn, spin}), std::vector<double>({50, 22, 33}));
}

TEST_F(ArtStamp, ArtThatIsGoneIsLeftAlone) {
    kit::Art gone = art("r");
    gone.dispose();
    orv::Plugin::writeArtAngles(gone, 1, 2, 3);
    double tilt = 0, turn = 0, spin = 0;
    EXPECT_FALSE(orv::Plugin::readArtAngles(gone, tilt, turn, spin));
    EXPECT_TRUE(host.application().errors().empty());
}

}  // namespace
}  // namespace views_test
