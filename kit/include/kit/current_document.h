#pragma once
// The current document and its view. Every call acts on the document the
// host has current.
// Least behaviour with no host or no document: zoom 1, centre (0, 0), empty
// bounds, view and artboard coordinates equal, no selection, empty layer and
// dictionary, ruler units RulerUnitsNone, changes ignored.
// Host choices: ruler units 0 points, 10 inches, 20 centimetres,
// 30 millimetres, 40 picas, 50 pixels; view coordinates are
// (artboard - centre) * zoom + half the window size (both y down).

#include <memory>

#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/dictionary.h"
#include "kit/layer.h"
#include "kit/point.h"

namespace kit {

enum RulerUnits : int {
    RulerUnitsNone = -1,
    RulerUnitsPoints = 0,
    RulerUnitsInches = 10,
    RulerUnitsCentimeters = 20,
    RulerUnitsMillimeters = 30,
    RulerUnitsPicas = 40,
    RulerUnitsPixels = 50,
};

class DocumentView {
public:
    double zoom() const;
    bool setZoom(double z);
    ArtboardPoint center() const;
    bool setCenter(const ArtboardPoint& p);
    ArtboardRect bounds() const;  // the visible rectangle, artboard coordinates
    Point artboardToView(const ArtboardPoint& p) const;
    ArtboardPoint viewToArtboard(const Point& p) const;
};

class CurrentDocument {
public:
    static bool exists();
    static bool hasSelectedArt();
    // Tree order, a selected container before its members; caller owns.
    static ArtList selectedArt();
    static void deselectAll();
    static Layer currentLayer();
    static std::int32_t layerCount();
    static Layer layerAt(std::int32_t index);  // top layer first
    static kit::Dictionary dictionary();
    static DocumentView currentView();
    static int rulerUnits();
    static void redraw();
    static bool setModified(bool modified);
    // Art of a type (ArtTypeUnknown: any), optionally only selected art.
    static ArtList matchingArt(int artType, bool selectedOnly);
    // Art at an artboard point, frontmost first.
    static ArtList artAtPoint(const ArtboardPoint& p, int request = 9);

    // Isolation mode: entering on art puts it alone in a new group that then
    // takes new art (the insertion art); leaving puts the group's contents
    // back in its place. The host sends its before and after notices once
    // the current event is over.
    static bool enterIsolationMode(const Art& art);
    static bool exitIsolationMode();
    static bool isInIsolationMode();
    static Art insertionArt();
};

}  // namespace kit
