#pragma once
// Test support: the shared view state put back after each test, and angle
// arithmetic for comparing page directions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "kit/art.h"
#include "kit/art_path.h"

namespace views_test {

// Runs each test on the stored isometric view, with the light offsets of a
// fresh start, and puts the shared views back afterwards.
class IsometricView : public ::testing::Test {
protected:
    void SetUp() override {
        savedView_ = gGlobals.currentView;
        savedLight_ = gGlobals.lightView;
        savedTilt_ = gGlobals.lightTilt;
        savedTurn_ = gGlobals.lightTurn;
        gGlobals.setDefaultView();
        gGlobals.lightTilt = 50;
        gGlobals.lightTurn = -25;
    }
    void TearDown() override {
        gGlobals.currentView = savedView_;
        gGlobals.lightView = savedLight_;
        gGlobals.lightTilt = savedTilt_;
        gGlobals.lightTurn = savedTurn_;
    }

private:
    qzProjectionView savedView_, savedLight_;
    double savedTilt_ = 0, savedTurn_ = 0;
};

// The signed difference b - a in [-180, 180).
inline double turnDifference(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// The three page directions of two views agree within tol degrees, whole
// turns apart counting as the same.
inline void expectPageDirectionsNear(const qzProjectionView& got, const qzProjectionView& want, double tol,
                                     const std::string& what = "") {
    using V = qzProjectionView;
    for (kit::Angle V::*direction : {&V::leftAxisDirection, &V::verticalDirection, &V::rightAxisDirection})
        EXPECT_NEAR(turnDifference((want.*direction).degrees(), (got.*direction).degrees()), 0.0, tol) << what;
}

// The anchor points of a path art, in order.
inline std::vector<kit::ArtboardPoint> anchors(const kit::Art& art) {
    std::vector<kit::ArtboardPoint> out;
    const kit::ArtPath path(art);
    for (const auto& sp : path.segPoints(0, path.segPointCount())) out.push_back(sp.p);
    return out;
}

}  // namespace views_test
