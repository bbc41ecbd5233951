#pragma once
// orv::Plugin, the plug-in's main object. Exactly one exists from the kit's
// start-up hook to its shut-down hook; every host callback of the plug-in
// (except those of the preference, update and about dialogs) is one of its
// member functions, bound through hdi::core::__Callback holders.
//
// Each subsystem declares its members in its own marked section below and
// defines them in its own .cpp files.

#include <cstdint>
#include <string>

#include "hdi/core/annotator.h"
#include "hdi/core/callback.h"
#include "hdi/core/menu_item.h"
#include "hdi/core/notifier.h"
#include "hdi/core/plugin.h"
#include "hdi/core/art.h"    // views section
#include "hdi/core/point.h"  // views section
#include "views/projection_types.h"  // views section: ProjectionType, qzProjectionView

namespace qz {
class About;
class qzPrefs;
}  // namespace qz

// The about and preference objects; null until the constructor makes them
// and again once the shut-down callback has deleted them.
extern qz::About* gAbout;
extern qz::qzPrefs* gPrefs;

namespace orv {

class Plugin {
public:
    // --- object life (core/plugin.cpp) ---
    static Plugin* create(hdi::core::Plugin* kitPlugin);
    static Plugin* instance();
    static void destroyInstance();

    explicit Plugin(hdi::core::Plugin* kitPlugin);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    hdi::core::Plugin* kitPlugin = nullptr;

    // --- life cycle (core/lifecycle.cpp) ---
    static bool startupHook(hdi::core::Plugin* kitPlugin);
    static void shutdownHook(hdi::core::Plugin* kitPlugin);
    void startup();
    void buildPanels();
    void onPreShutdown();
    void onShutdown();

    // --- host suites and recordable actions (core/suites.cpp) ---
    void acquireSuites();
    void releaseSuites();
    void registerActions();
    void onDoAction();
    // Undo and redo texts of the current host step, undo first.
    static void setUndoText(const std::string& undo, const std::string& redo);
    // Makes the plug-in the target of the host's Transform Again command.
    void setTransformAgainTarget();

    // --- menu, notifier and key handlers (core/handlers.cpp) ---
    hdi::core::Notifier selectionNotifier;
    hdi::core::Notifier beforeIsolationNotifier;
    hdi::core::Notifier isolationNotifier;
    std::uint32_t arrowKeyIds[4] = {0, 0, 0, 0};  // up, down, right, left
    std::uint32_t dragKeyIds[5] = {0, 0, 0, 0, 0};  // R, C, E, W, H

    // --- views and projection (views/) ---
    // Views turned about an axis, face views and the decomposed left-face
    // projection (views/face_views.cpp). They use no plug-in state except
    // the shared views, so they are static.
    static double faceAngleOffset(const qzProjectionView& view, int axis);
    static qzProjectionView planeView(int type, const hdi::core::Angle& direction, bool reverse);
    struct Decomposition {
        double firstRotation = 0.0;   // degrees
        double horizontalScale = 1.0;
        double verticalScale = 1.0;
        double secondRotation = 0.0;  // degrees
    };
    static Decomposition decomposeProjection(const qzProjectionView& view, int type);
    static void projectArtDecomposed(hdi::core::Art& art, int type, const qzProjectionView& view,
                                     const hdi::core::ArtboardPoint& pin, bool options);
    static hdi::core::Point projectPoint(const hdi::core::Point& base, const hdi::core::Angle& direction,
                                         double distance);
    // A point projected with the current view about an origin
    // (views/projection_types.cpp).
    static hdi::core::ArtboardPoint projectPointByType(const hdi::core::ArtboardPoint& point,
                                                       const hdi::core::ArtboardPoint& origin, ProjectionType type);

    // --- tools (tools/) ---

    // --- annotator (tools/) ---
    hdi::core::Annotator annotator;

    // --- extrusion, shading and transformation objects (solids/) ---

    // --- panels and commands (panels/) ---

    // --- preferences and about (prefs/) ---
};

}  // namespace orv

// The kit's load hook; does nothing.
void onBundleLoaded();
