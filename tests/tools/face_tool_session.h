#pragma once
// Test support for the rotate and scale tools: a started host with the
// isometric view, one document and a small selected path, and helpers to
// press, drag and read back what the plug-in did.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/internal/application_host.h"
#include "host/dialogs.h"
#include "host/suites.h"
#include "tests/views/plugin_session.h"

namespace face_test {

using kit::Art;
using kit::ArtboardPoint;
using kit::internal::DrawCall;
using kit::internal::DrawOp;

constexpr int kShift = 1, kOption = 2;
const ArtboardPoint kUnset(2048, 2048);
const std::int32_t kDragKeyCodes[] = {2280, 2130, 2150, 2330, 2180};  // R C E W H

class FaceToolSession : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.setDefaultView();
        gGlobals.snapDist = 3;
        gGlobals.useRefPts = false;
        gGlobals.copyArt = false;
    }
    void TearDown() override {
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        EXPECT_FALSE(host.application().buttonDown());
    }

    // A press dragged through the points and released at the last.
    void dragThrough(const std::vector<ArtboardPoint>& points, int modifiers = 0) {
        host.setModifiers(modifiers);
        host.mouseDown(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) host.mouseDrag(points[i].x, points[i].y);
        host.mouseUp(points.back().x, points.back().y);
        host.setModifiers(0);
    }
    void clickAt(const ArtboardPoint& p, int modifiers = 0) {
        host.setModifiers(modifiers);
        host.click(p.x, p.y);
        host.setModifiers(0);
    }
    // A track with the modifiers held.
    void trackAt(const ArtboardPoint& p, int modifiers = 0) {
        host.setModifiers(modifiers);
        host.mouseMove(p.x, p.y);
    }

    std::vector<std::int32_t> boundKeys() {
        std::vector<std::int32_t> out;
        for (const auto& [id, e] : host.application().registry())
            if (!e.hostOwned && e.registration.kind == sim::RegistrationKind::key) out.push_back(e.registration.code);
        return out;
    }
    bool anyDragKeyBound() {
        const auto keys = boundKeys();
        return std::any_of(std::begin(kDragKeyCodes), std::end(kDragKeyCodes),
                           [&](std::int32_t k) { return std::count(keys.begin(), keys.end(), k) > 0; });
    }
    const std::vector<DrawCall>& lastPass() { return host.application().lastDrawPass(); }
    std::vector<DrawCall> drawn(DrawOp op) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : lastPass())
            if (c.op == op) out.push_back(c);
        return out;
    }
    static ArtboardPoint toView(const ArtboardPoint& p) {
        const kit::Point v = kit::CurrentDocument::currentView().artboardToView(p);
        return {v.x, v.y};
    }
    // A flat point put on a face (projection type 6, 7 or 8) about the origin.
    static ArtboardPoint onFace(const ArtboardPoint& flat, const ArtboardPoint& origin, int type) {
        return orv::Plugin::projectPointByType(flat, origin, static_cast<orv::ProjectionType>(type));
    }
    // The point of a face turned on that face about the pivot, as the
    // rotate tool turns it.
    static ArtboardPoint turnedOnFace(const ArtboardPoint& p, const ArtboardPoint& pivot, int type, double degrees) {
        const int flatType = type == 6 ? 2 : type == 7 ? 3 : 4;
        const ArtboardPoint flat =
            orv::Plugin::projectPointByType(p, pivot, static_cast<orv::ProjectionType>(flatType));
        return onFace(flat.rotate(kit::Angle::fromDegrees(degrees), pivot), pivot, type);
    }
    static ArtboardPoint scaledOnFace(const ArtboardPoint& p, const ArtboardPoint& pivot, int type, double h,
                                      double v) {
        const int flatType = type == 6 ? 2 : type == 7 ? 3 : 4;
        const ArtboardPoint flat =
            orv::Plugin::projectPointByType(p, pivot, static_cast<orv::ProjectionType>(flatType));
        return onFace(ArtboardPoint(pivot.x + (flat.x - pivot.x) * h, pivot.y + (flat.y - pivot.y) * v), pivot, type);
    }
    static void expectPointsNear(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want,
                                 double tol, const char* what = "") {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) views_test::expectNear(got[i], want[i], tol, what);
    }
};

}  // namespace face_test
