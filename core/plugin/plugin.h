#pragma once
// orv::Plugin, the plug-in's main object. Exactly one exists from the kit's
// start-up hook to its shut-down hook; every host callback of the plug-in
// (except those of the preference, update and about dialogs) is one of its
// member functions, bound through kit::__Callback holders.
//
// Each subsystem declares its members in its own marked section below and
// defines them in its own .cpp files.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/angle.h"
#include "kit/annotator.h"
#include "kit/art_color.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/callback.h"
#include "kit/cursor.h"
#include "kit/menu_item.h"
#include "kit/modal_dialog.h"
#include "kit/notifier.h"
#include "kit/button.h"
#include "kit/panel.h"
#include "kit/widget_group.h"
#include "kit/path_style.h"
#include "kit/suites/color_record.h"
#include "kit/plugin.h"
#include "kit/tool.h"
#include "kit/transform_matrix.h"
#include "kit/uid.h"
#include "kit/widget.h"
#include "kit/custom_widget.h"
#include "kit/floating_dialog.h"
#include "kit/flyout.h"
#include "kit/panel.h"
#include "kit/popup_menu.h"
#include "kit/widget_group.h"
#include "kit/list_view.h"
#include "kit/radio_button.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/point.h"
#include "kit/seg_point.h"
#include "core/state/art_handles.h"
#include "core/state/projection_types.h"
#include "core/state/projection_view.h"
#include "core/state/transform_record.h"

namespace qz {
class About;
class qzPrefs;
}  // namespace qz

// The about and preference objects; null until the constructor makes them
// and again once the shut-down callback has deleted them.
extern qz::About* gAbout;
extern qz::qzPrefs* gPrefs;

namespace orv {

// A point as the host's own suites take it: y grows upward, single precision.
struct HostPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class Plugin {
public:
    // --- object life (startup/plugin.cpp) ---
    static Plugin* create(kit::Plugin* kitPlugin);
    static Plugin* instance();
    // Deletes the instance (when there is one) and clears the pointer.
    static void destroyInstance();

    explicit Plugin(kit::Plugin* kitPlugin);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Not owned.
    kit::Plugin* kitPlugin = nullptr;

    // --- life cycle (startup/lifecycle.cpp) ---
    static bool startupHook(kit::Plugin* kitPlugin);
    static void shutdownHook(kit::Plugin* kitPlugin);
    void startup();
    void buildPanels();
    void onPreShutdown();
    void onShutdown();
    // The five tools with their callbacks and numbers, and the toolbox
    // anchor (startup/tool_registration.cpp).
    void registerTools();
    void destroyTools();
    // A double click on any of the five tools in the toolbox shows `dialog`.
    void setToolsOptionsDialog(const kit::ModalDialog& dialog);

    // --- host suites and recordable actions (startup/suites.cpp) ---
    void acquireSuites();
    void releaseSuites();
    void registerActions();
    void onDoAction();
    static HostPoint toHostPoint(const kit::ArtboardPoint& p);
    // The undo and redo texts of the current host step, undo first.
    static void setUndoText(const std::string& undo, const std::string& redo);
    // Makes the plug-in the target of the host's Transform Again command.
    void setTransformAgainTarget();

    // --- menu, notifier and key handlers (startup/menu_handlers.cpp, startup/notifier_handlers.cpp) ---
    kit::Notifier selectionNotifier;
    kit::Notifier beforeIsolationNotifier;
    kit::Notifier isolationNotifier;
    std::uint32_t arrowKeyIds[4] = {0, 0, 0, 0};    // up, down, right, left
    std::uint32_t dragKeyIds[5] = {0, 0, 0, 0, 0};  // R, C, E, W, H
    // The "Axonometric" and "Go to Axonometric View" menus
    // (startup/menu_handlers.cpp): projections then unprojections in menu
    // order; the go-to items in menu order, "Axonometric View" first.
    kit::MenuItem projectionMenuItems[8];
    kit::MenuItem goToMenuItems[5];
    // "Orvane Projection", "Orvane Extrude", "Orvane Draw Settings" and
    // "Orvane Transformations" in "Tool Palettes"; each shows or hides its
    // panel (startup/panel_menus.cpp).
    kit::MenuItem panelMenuItems[4];
    void registerPanelMenus();
    void destroyPanelMenus();
    void updatePanelMenus();
    void onProjectionMenu();
    void onExtrudeMenu();
    void onDrawSettingsMenu();
    void onTransformationsMenu();
    void registerProjectionMenus();
    void destroyProjectionMenus();
    void updateMenus();
    void projectFromMenu(ProjectionType type);
    void onProjectToLeftMenu();
    void onProjectToRightMenu();
    void onProjectToTopLeftMenu();
    void onProjectToTopRightMenu();
    void onUnprojectFromLeftMenu();
    void onUnprojectFromRightMenu();
    void onUnprojectFromTopLeftMenu();
    void onUnprojectFromTopRightMenu();
    void goToAxonometricView();
    void goToLeftView();
    void goToRightView();
    void goToTopLeftView();
    void goToTopRightView();
    // The selection turned about its centre by the view's left-axis (first)
    // or right-axis (second) direction, negated unless positive; fills too.
    void rotateSelectionBy(kit::Angle angle);
    void rotateByFirstFaceAngle(bool positive);
    void rotateBySecondFaceAngle(bool positive);
    // Asked by the Projection panel's flyout for the other plug-in's settings.
    static bool alwaysTrue();
    // Document notifiers, the document-changed sequence, modifier keys and
    // arrow keys (startup/notifier_handlers.cpp).
    void registerDocumentNotifiers();
    void reloadDocumentState();
    void readModifierKeys();
    void registerArrowKeyHandlers();
    void removeArrowKeyHandlers();
    void arrowUpKey();
    void arrowDownKey();
    void turnUpKey();
    void turnDownKey();
    // The Projection panel's view fields the arrow keys step.
    enum class ViewField { None, Tilt, Turn, XAxis, ZAxis };
    void stepViewField(bool up);
    void stepAxisField(ViewField field, double value, double other, bool up, double step);
    // Least working forms until the panels and transformation objects land
    // (core/pending_services.cpp): the refreshes do nothing, no field has
    // the focus, no plug-in group is a transformation object.
    ViewField focusedViewField() const;
    void showViewFieldText(ViewField field, const std::string& text);
    void refreshProjectionPanel();
    // With keepTypedEntries a distance and angle typed into the Extrude
    // panel and not yet used stay in its fields; otherwise they give way to
    // the last extrusion's.
    // `keepPending`: what the user set on the panels and has not used yet
    // stays (typed values, ticks, text being typed); without it the fields
    // show the last extrusion again.
    void refreshExtrudePanel(bool keepPending = false);
    void updatePanelState();
    void documentClosing();
    void rulerUnitsChanged();
    void onArtSelectionChanged();
    void onBeforeIsolationModeChanged();
    void isolationModeChanged();
    qz::ArtHandle findSelectedOrvObject();
    void refreshTransformPanel();
    void resetTransformPanel();
    qz::ArtHandles collectObjArt(bool flagForUpdate);
    bool hasObjDict(const kit::Art& art);
    bool reanchorObject(kit::Art& art, ProjectionType type, const qzProjectionView& view,
                        kit::ArtboardPoint& target);
    // The box a transformation object counts by where art is laid out
    // about a centre: its source art's box moved by its anchor offset, so
    // centred on its anchor. Nothing for other art.
    std::optional<kit::ArtboardRect> objectBox(const kit::Art& art);
    // A transformation object's result given what the page map makes of it,
    // as plain art would be, through a map of its source art, its anchor
    // taken along (solids/object_page_maps.cpp). objectMapsOnPage is false
    // when no map of the source art on the canvas does that (its art seen
    // edge-on, or built away from its record to stay on the canvas), and
    // mapObjectOnPage then changes nothing.
    bool objectMapsOnPage(const kit::Art& object, const kit::TransformMatrix& page);
    void mapObjectOnPage(kit::Art object, const kit::TransformMatrix& page);

    // --- views and projection (views/) ---
    kit::ArtboardRect projectionZoneBounds;
    // qz::writeDocumentData, for the subsystems that cannot name it
    // (views/document_data.cpp).
    void writeDocumentData();
    // Views turned about an axis, face views and the decomposed left-face
    // projection (views/face_views.cpp). They use no plug-in state except
    // the shared views, so they are static.
    static double faceAngleOffset(const qzProjectionView& view, int axis);
    static qzProjectionView planeView(ProjectionType type, const kit::Angle& direction, bool reverse);
    struct Decomposition {
        double firstRotation = 0.0;   // degrees
        double horizontalScale = 1.0;
        double verticalScale = 1.0;
        double secondRotation = 0.0;  // degrees
    };
    // Defined for type 7 (Project to Left) only; any other type gives steps
    // that leave art as it is.
    static Decomposition decomposeProjection(const qzProjectionView& view, ProjectionType type);
    static void projectArtDecomposed(kit::Art& art, ProjectionType type, const qzProjectionView& view,
                                     const kit::ArtboardPoint& pin, bool options);
    static kit::Point projectPoint(const kit::Point& base, const kit::Angle& direction,
                                         double distance);
    // A point projected with the current view about an origin
    // (views/point_projection.cpp).
    static kit::ArtboardPoint projectPointByType(const kit::ArtboardPoint& point,
                                                       const kit::ArtboardPoint& origin, ProjectionType type);
    // Path preparation for depth, the band, the wire-frame preview and the
    // ordering by position (views/subdivision.cpp). projectPathSegments is
    // false, with the path left whole, when the result would pass the
    // host's point limit.
    static bool projectPathSegments(kit::ArtPath& path, bool fine);
    // The same, leaving in `held` the points the path holds afterwards.
    static bool projectPathSegments(kit::ArtPath& path, bool fine,
                                    std::vector<kit::ArtboardSegPoint>& held);
    static qz::ArtHandle splitPathSegments(qz::ArtHandle path, std::int32_t k);
    static qz::ArtHandle buildPathBand(kit::Art& art, double d);
    // The same for a caller that holds the art's points: they are not read again.
    static qz::ArtHandle buildPathBand(kit::Art& art, std::span<const kit::ArtboardSegPoint> outline,
                                       double d);
    // The same for a new path art, still empty, that the caller gives the
    // outline next: the band is copied from it before, so no point is copied
    // only to be written over, and placed by the paint order against prep.
    static qz::ArtHandle buildPathBandBeforePoints(kit::Art& art,
                                                   std::span<const kit::ArtboardSegPoint> outline, double d,
                                                   const kit::Art& prep, int paintOrder);
    static qz::ArtHandle projectPathArt(kit::Art& art, double d);
    static qz::ArtHandles sortByPosition(qz::ArtHandles& list, qz::BoundsKey key, qz::Restack restack);
    // For the solids: an angle's vertical sense (-1 up, 0 horizontal, 1
    // down, 2 no direction) and a colour lightened or darkened by a factor
    // (views/solid_support.cpp).
    static int verticalSense(const kit::Angle& a);
    static kit::ArtColor adjustColor(const kit::ArtColor& colour, double factor);
    // The lines a live extrusion draws (its connecting lines, the guide, a
    // compound path's members): thin, no fill, in the colour the art is seen
    // in, its stroke's, else its fill's, else black (views/solid_support.cpp).
    static kit::PathStyle previewLineStyle(const kit::PathStyle& seen);
    // Projecting art and the selection (views/art_projection.cpp). opPivot:
    // whether the last projection had an origin of its own.
    bool opPivot = false;
    void projectArtByType(kit::Art art, ProjectionType type, qzProjectionView view,
                          kit::ArtboardPoint origin, bool children);
    void projectArtCurrentView(kit::Art art, ProjectionType type, kit::ArtboardPoint origin,
                               bool children);
    void projectSelection(ProjectionType type, bool copy, kit::ArtboardPoint origin, qzProjectionView& view);
    // The same for the selection as listed beforehand (by a press that
    // keeps it), so a drag step need not ask the host for it again. Without
    // `objectsToo` transformation objects are left where they are, for a
    // caller that changes them its own way.
    void projectSelected(const std::vector<kit::Art>& selection, ProjectionType type, bool copy,
                         kit::ArtboardPoint origin, qzProjectionView& view, bool objectsToo = true);
    // The map projectSelected would move the selection by, about the origin
    // (the unset point: the selection's centre).
    static kit::TransformMatrix projectionMap(const std::vector<kit::Art>& selection, ProjectionType type,
                                              kit::ArtboardPoint origin, const qzProjectionView& view);
    void copyPluginGroup(kit::Art object);
    // Projection groups (views/projection_groups.cpp): the projected selection
    // dressed as faces whose depth runs along the given direction.
    qz::ArtHandles projectCompound(kit::Angle angle);
    qz::ArtHandle projectArtItem(qz::ArtHandle art, kit::Angle angle, bool inverted);
    qz::ArtHandle dressCompound(kit::Art compound, kit::Angle angle);
    // The art stamp (views/art_stamp.cpp).
    static void writeArtAngles(kit::Art art, double tilt, double turn, double spin);
    static bool readArtAngles(kit::Art art, double& tilt, double& turn, double& spin);
    // Saved views (views/document_data.cpp); slot 0 to 4, others store
    // nothing but still write the document data.
    void saveFaceView(std::int32_t slot, bool fromZone);
    void confirmSaveFaceView(std::int32_t slot);
    // The same for each slot, as commands bind them.
    void confirmSaveAxonometricView() { confirmSaveFaceView(0); }
    void confirmSaveTopLeftView() { confirmSaveFaceView(1); }
    void confirmSaveTopRightView() { confirmSaveFaceView(2); }
    void confirmSaveLeftView() { confirmSaveFaceView(3); }
    void confirmSaveRightView() { confirmSaveFaceView(4); }
    // Setting the view (views/set_view.cpp). The entries take the text of
    // their field; tilt and turn are true when the text was a number, the
    // axis entries when the view was set.
    void setViewFromTiltTurn(double tilt, double turn);
    void setViewFromAxes(double x, double z);
    void refreshView();
    void afterViewChange();
    // afterViewChange unless the view is `before` still.
    void afterViewSet(const qzProjectionView& before);
    bool applyTiltText(const std::string& text);
    bool applyTurnText(const std::string& text);
    bool applyXAxisText(const std::string& text);
    bool applyZAxisText(const std::string& text);
    void dragTurnDial(double startTurn, double downX, double currentX);
    void dragTiltDial(double startTilt, double downY, double currentY);
    void stepTurn(bool up, bool shift);
    // The tools' reach into the angle module and path joining
    // (views/angle_snap.cpp, views/tool_support.cpp): the nearest of the
    // current view's six axis directions, and qz::joinPaths on art handles
    // (b is emptied when it was joined onto a).
    static kit::Angle constrainToAxes(const kit::Angle& direction);
    // The nearest of 0, 90, 180 and 270 degrees (views/angle_snap.cpp).
    static kit::Angle snapAngle45(const kit::Angle& angle);
    static bool joinPaths(kit::Art& a, kit::Art& b, double distanceTolerance, double turnTolerance,
                          double smoothTolerance, double straightTolerance);
    // The rotate and scale tools' reach into the selection and angle
    // modules (views/face_transforms.cpp): the selection's centre, the
    // selection as a list, a deselected duplicate below each listed object
    // still selected, those objects turned or scaled about a pivot (fills
    // left as they are), and qz::nearestAngleStep.
    static kit::ArtboardPoint selectionCentre();
    static std::vector<kit::Art> selectedArtList();
    static void duplicateBelow(const std::vector<kit::Art>& arts);
    static void rotateArtsAbout(const std::vector<kit::Art>& arts, double degrees,
                                const kit::ArtboardPoint& pivot);
    static void scaleArtsAbout(const std::vector<kit::Art>& arts, double horizontal, double vertical,
                               const kit::ArtboardPoint& pivot);
    static std::optional<double> nearestAngleStep(double angle, double base, double step, double window);
    // The alert text when the current view shows the face of the
    // unprojection edge-on (art unprojected from it would collapse onto a
    // line); empty otherwise.
    static std::string edgeOnFaceText(ProjectionType unprojection);

    // --- tools (tools/) ---
    std::int32_t faceCode = 0;
    std::int32_t toolPlane = 0;
    bool optionLatch = false;
    // Built-in cursors are made with the object; the image cursors by the
    // constructor once the plug-in has started.
    kit::Cursor defaultCursor{kit::DefaultCursor};
    kit::Cursor dragCursor{kit::DragCursor};
    kit::Cursor moveCursor{kit::MoveCursor};
    kit::Cursor copyCursor{kit::CopyCursor};
    kit::Cursor toolCursor;
    kit::Cursor extrudeTrackCursor;
    kit::Cursor overArtCursor;
    kit::Cursor pickUpCursor{kit::PickUpCursor};
    std::string helpText;
    std::string statusText;
    std::string legendText;
    std::int64_t cursorIcon = 0;
    // The rotate tool's protractor (48 points) or the scale tool's cross
    // (4), in view coordinates; the next annotation draws and empties it.
    std::vector<kit::Point> guidePoints;
    // The last operation, which Transform Again repeats.
    double opDistance = 0.0;
    double opScaleH = 0.0;
    double opScaleV = 0.0;
    double opDegrees = 0.0;
    double opDepth = 0.0;
    kit::Angle opAngle;
    bool opCopy = false;
    bool opProjectFirst = false;
    bool opForeshorten = false;
    kit::UID lastLineUID;
    std::int32_t opType = 0;
    // The last Orv move that stayed in the document, which Transform Again
    // repeats; the move of the drag step now running becomes it once the
    // mouse-up's step has made it too. Nothing else writes them.
    struct OrvMove {
        kit::ArtboardPoint from;
        kit::ArtboardPoint to;
        bool copy = false;
        bool made = false;
    };
    OrvMove lastOrvMove;
    OrvMove stepOrvMove;
    // The selection as the Orv, rotate or scale tool's mouse-down found it.
    // Every drag step starts from that state again, so the steps work on
    // these rather than ask the host for the list each time; none outside a
    // press.
    std::optional<std::vector<kit::Art>> pressSelection;
    // The pivot the rotate or scale tool's press turns or scales about to
    // its release, whatever the drag's own changes do to the pivot meanwhile
    // (an object rebuilt, the Transformations panel reset).
    kit::ArtboardPoint pressPivot;
    kit::PathStyle lineStyle;
    double lineToolWidth = 0.0;
    std::int16_t orvToolNumber = 0;
    std::int16_t scaleToolNumber = 0;
    std::int16_t rotateToolNumber = 0;
    std::int16_t lineToolNumber = 0;
    std::int16_t extrudeToolNumber = 0;
    std::int16_t currentToolNumber = 0;
    kit::Tool orvTool;
    kit::Tool scaleTool;
    kit::Tool rotateTool;
    kit::Tool lineTool;
    kit::Tool extrudeTool;

    // --- annotator (tools/) ---
    kit::Annotator annotator;

    // The tools' callbacks. Select and deselect, the space bar
    // (tools/tool_selection.cpp).
    void onOrvToolSelect();
    void onLineToolSelect();
    void onExtrudeToolSelect();
    void onScaleToolSelect();
    void onRotateToolSelect();
    void onOrvToolDeselect();
    void onLineToolDeselect();
    void onScaleToolDeselect();
    void onRotateToolDeselect();
    void onExtrudeToolDeselect();
    void onToolSuspendedBySpacebar();
    void onToolResumedBySpacebar();
    // Track, mouse-down, drag and mouse-up of each tool.
    void onOrvToolTrack();
    void onOrvToolMouseDown();
    void onOrvToolDrag();
    void onOrvToolMouseUp();
    void lineToolTrack();
    void onLineToolMouseDown();
    void lineToolDrag();
    void lineToolMouseUp();
    void onScaleToolTrack();
    void onScaleToolMouseDown();
    void onScaleToolDrag();
    void onScaleToolMouseUp();
    void onRotateToolTrack();
    void onRotateToolMouseDown();
    void onRotateToolDrag();
    void onRotateToolMouseUp();
    void onExtrudeToolTrack();
    void onExtrudeToolMouseDown();
    void onExtrudeToolMouseDrag();
    void onExtrudeToolMouseUp();
    // The selection extruded by the stored depth and settings as one undo
    // step "Undo Extrude", projected first about the origin when asked (the
    // unset point: the selection's centre) (tools/extrude_commands.cpp).
    void extrudeWithOptions(kit::ArtboardPoint origin);
    // Set once an extrude drag, the Extrude panel or a face button of the
    // Projection panel has set the environment view; until then an
    // extrusion goes along the right axis of the view the user sees, turned
    // as it may be since start-up.
    bool extrusionViewSet = false;
    // Until then the extrusion's way, and what the Extrude panel shows of
    // it, follow the view.
    void followViewUntilSet();
    // False, and the user told so, when the depth would make a solid of no
    // depth; callers ask before they change any art (tools/extrude_commands.cpp).
    static bool depthExtrudes(double depth);
    void onExtrudePathMenu();
    // "Extrude Path", first in "Axonometric".
    kit::MenuItem extrudePathMenuItem;
    // The OK buttons of "Scale Art on Axis" and "Rotate Art on Axis".
    void onScaleDialogOK();
    void onRotateDialogOK();
    // The rotate and scale tools (tools/rotate_tool.cpp, tools/scale_tool.cpp):
    // the selection turned or scaled on a face (operation 6 top, 7 left,
    // 8 right; any other in the page plane) about the pivot, or about the
    // selection's centre while no pivot is set. Each keeps the face
    // operation and copy flag of its last transformation for Transform
    // Again, which projections and extrusions do not touch.
    void rotateOnPlane(std::int32_t operation, bool copy, double degrees);
    void scaleOnPlane(std::int32_t operation, bool copy, double horizontal, double vertical);
    struct FaceRepeat {
        std::int32_t operation = 7;
        bool copy = false;
    };
    FaceRepeat lastRotate;
    FaceRepeat lastScale;
    // The annotator's draw callback (tools/annotations.cpp).
    void drawAnnotations();
    // The Orv tool's moves (tools/orv_tool_move.cpp).
    void moveSelection(bool copy);
    void moveWithUndo(std::int32_t distance, kit::Angle direction);
    void moveCommonPoints(const kit::ArtboardPoint& point);
    // "Transform Again": repeats the current tool's last operation
    // (tools/transform_again.cpp).
    void onTransformAgain();
    // The drag-time letter keys, bound only while the mouse button is down
    // (tools/drag_keys.cpp). Registering twice leaves a bound key under its
    // first id; removing sets each id back to 0.
    void registerDragKeyHandlers();
    void removeDragKeyHandlers();
    void toggleHelpText();
    void toggleRefPointsKey();
    void toggleCopyArtKey();
    void toggleRotateEllipsesKey();
    void toggleApplyWeightsKey();
    // Sets faceCode for the point; the unset point is first replaced by the
    // current tool's cursor location (tools/face_code.cpp).
    void classifyPoint(kit::ArtboardPoint& point);

    // --- extrusion, shading and transformation objects (solids/) ---
    TransformRecord currentRecord;
    TransformRecord spareRecord;
    qz::qzProjectionView previewView;
    // The current object's gizmo, per axis X, Y, Z: three view points (far
    // end, centre, near end) and the ring; the move path in artboard points.
    std::array<std::vector<kit::Point>, 3> gizmoAxisPoints;
    std::array<std::vector<kit::SegPoint>, 3> gizmoRings;
    std::vector<kit::ArtboardPoint> movePath;
    kit::ArtColor objectFillColor;
    std::int32_t primitiveShape = 0;
    double primitiveSize = 0.0;
    bool inIsolationEdit = false;
    // Whether the current document's isolation holds an object's source
    // art: nothing may then act on the object (solids/object_commands.cpp).
    bool sourceArtOut();
    // Writes the anchor offset into the current object's record and has it
    // regenerated.
    void writeAnchorOffsets(const kit::ArtboardPoint& offset);
    // The record in an object's "qzOrvObjDict" (solids/object_record.cpp).
    // Writing flags the object for regeneration; reading art that is no
    // object gives the default record for it.
    bool writeObjDict(TransformRecord record, qz::ArtHandle art);
    TransformRecord readObjDict(qz::ArtHandle art, std::size_t mostSteps = SIZE_MAX);
    // The Transformations panel lists at most this many steps; an object
    // holding more is shown there, cut to them, and not edited
    // (solids/listed_steps.cpp).
    static constexpr std::size_t kMaxListedSteps = 10000;
    // The current record holds only the steps the panel lists: nothing of
    // it may be written back.
    bool currentRecordCut = false;
    // Makes the record of `object` the current one, read no further than
    // the panel lists, and tells the user when it was cut.
    void readCurrentRecord(qz::ArtHandle object);
    // Makes `record` the current one, cut as the panel lists it; the user
    // is told when it is cut and was not before, or when `tell`.
    void takeCurrentRecord(TransformRecord record, bool tell = false);
    // False, with a message, when the current record was cut.
    bool currentRecordEditable();
    bool writeMoveOffsets(const kit::ArtboardPoint& offset);
    bool writeOffsets(const char* xKey, const char* yKey, const kit::ArtboardPoint& offset, bool flag);
    // Whether the current object's art still is a transformation object.
    bool currentObjectValid();
    // Whether objectWidgets is enabled: on while a transformation object is
    // selected and no object's source art is out in isolation.
    bool objectWidgetsEnabled = false;
    // Set while an object regenerates: what it writes of itself then does
    // not flag it again.
    bool regenerating = false;
    // The host's "Plugin Group" messages (solids/object_regeneration.cpp).
    void onUpdatePluginGroup();
    void onPluginGroupNotifyEdits();
    void regenerateObject(kit::Art object);
    // An object whose record would carry its result past the canvas is
    // told of once, until it regenerates as recorded again.
    std::vector<qz::ArtHandle> offCanvasObjects;
    void tellOffCanvasOnce(qz::ArtHandle object, bool off);
    // An object held in another's edit art keeps no result of its own once
    // the one holding it has copied it: the nest holds each level's art
    // once, at the top. Objects in `art` (itself, or held in it directly)
    // that stand alone again get their results back.
    void restoreObjectResults(const kit::Art& art);
    // Creating, editing in isolation, expanding and releasing
    // (solids/object_commands.cpp).
    void onCreateTransformObject();
    void createTransformObject();
    void onEditOriginal();
    void expandTransformObject();
    void releaseTransformObject();
    // The object dissolved into its result (true) or its source art, the
    // art taken out left selected above its place.
    void dissolveObject(kit::Art object, bool result);
    // Before-isolation notices the plug-in caused itself and will still be
    // sent; they say nothing about the user leaving isolation.
    int ownIsolationNotices = 0;
    bool enterIsolation(const kit::Art& art);
    bool leaveIsolation();
    // The object whose source art the document's isolation holds: the
    // document marks it, so undo and redo carry the mark with the art they
    // take in and out of isolation. Empty when there is none.
    kit::Art objectInIsolationEdit();
    // inIsolationEdit, the selection notifier, the annotator and the object
    // widgets as the current document's isolation has them; true while an
    // object's source art is out in it.
    bool followIsolationEdit();
    // What the before-isolation notice found in the isolation of an object's
    // art; it goes back into the object once the isolation has ended.
    struct ReturningArt {
        qz::ArtHandle object = qz::kNoArt;
        std::vector<qz::ArtHandle> art;
    };
    ReturningArt returningArt;
    void resumeObjectAfterSpacebar();
    // The gizmos of the current object (solids/object_gizmos.cpp).
    void buildTransformGizmos(const qzProjectionView& view, kit::ArtboardPoint centre);
    void updateTransformPreview();
    // Shading ramps and the light (solids/shading.cpp). The ramp: a new
    // linear four-stop gradient of the current document built from the
    // colour, answered as a gradient colour record (its gradient null when
    // the host made none).
    static HostColor makeShadingGradient(const kit::ArtColor& color, const std::string& name);
    // The ramp of the colour's swatch in "Orv Gradients", made when missing;
    // empty when the host cannot give it.
    static kit::Gradient shadingGradient(const kit::ArtColor& color);
    // The fill replaced by the shared ramp's colour where the light of a
    // panel turned by the angles (degrees) falls; false, and the fill as it
    // was, when no colour came of it.
    static bool shadePanelColor(kit::ArtColor& fill, double x, double y, double z);
    // One path extruded along the direction by |distance| into the group
    // "Orv Extrusion" ("Orv Inversion" when inverted), whose handle is
    // answered; art that is no path, or a path too large to subdivide, comes
    // back as it was (solids/extrude_path.cpp).
    static qz::ArtHandle extrudePath(kit::Art source, const kit::Angle& direction, bool invert,
                                     bool subdivide, double distance);
    // Every selected path, and when complete every compound path, extruded
    // along the environment view's right axis (turned back when its A is
    // negative); otherwise only a wire-frame preview of each path. The
    // results are stacked by position and selected (solids/extrude_selection.cpp).
    qz::ArtHandles extrudeSelection(bool complete, double distance);
    // The same for the art an extrusion takes, listed beforehand.
    qz::ArtHandles extrudeSelected(const std::vector<kit::Art>& taken, bool complete, double distance);
    // The selected art an extrusion takes, in the host's order: paths, and
    // compound paths with their member paths, but none of a compound path
    // that holds locked or hidden art. A projection before an extrusion
    // projects only these, so art it does not take stays as it was.
    std::vector<kit::Art> artToExtrude();
    // Whether the art, moved first by `before`, can be extruded by the
    // distance along the environment view without leaving the canvas; the
    // user is told when not. Asked before anything changes, so a refused
    // extrusion leaves its projection undone too.
    static bool extrusionFits(const std::vector<kit::Art>& taken, double distance,
                              const kit::TransformMatrix& before);
    // A primitive's outline extruded as extrudePath does, along the
    // environment view's right axis (turned back when its A is negative),
    // fill mode 4 shading the panels and cap from the ramp of the outline's
    // colour; the source's own handle, nothing changed, when A is 90, the
    // distance 0 or the source no path (solids/extrude_shaded_path.cpp).
    qz::ArtHandle extrudeShadedPath(kit::Art source, bool invert, double distance);
    // Cube and cylinder primitives drawn at the view's centre in the current
    // view, extruded shaded and left selected (solids/primitives.cpp). The
    // cylinder stands on the face of primitiveShape (2 right, 4 left, any
    // other the top).
    void createCubePrimitive();
    void createCylinderPrimitive();

    // --- panels and commands (panels/) ---
    // Empty callbacks the dialogs and panels bind (panels/axis_dialogs.cpp).
    void onScaleOnAxisButton();
    void onRotateOnAxisButton();
    void onFaceLeftChosen();
    void onFaceTopChosen();
    void onFaceRightChosen();
    void onScaleCopyChanged();
    // "Define a Common Point", "Scale Art on Axis" and "Rotate Art on Axis",
    // built once at post-start-up and destroyed at pre-shut-down
    // (panels/common_point_dialog.cpp, panels/axis_dialogs.cpp). The radios
    // are Left, Top, Right.
    kit::ModalDialog commonPointDialog;
    kit::ModalDialog scaleDialog;
    kit::TextField scaleHorizontalField;
    kit::TextField scaleVerticalField;
    kit::RadioButton scaleFaceRadios[3];
    kit::Checkbox scaleCopyCheckbox;
    kit::ModalDialog rotateDialog;
    kit::TextField rotateAngleField;
    kit::RadioButton rotateFaceRadios[3];
    kit::Checkbox rotateCopyCheckbox;
    void buildCommonPointDialog();
    void buildScaleDialog();
    void buildRotateDialog();
    void destroyModalDialogs();
    // Shows "Define a Common Point" for clickedPoint; the second form sets
    // clickedPoint first.
    void showCommonPointDialog();
    void showCommonPointDialog(const kit::ArtboardPoint& clicked);
    void onCommonPointTopLeft();
    void onCommonPointTopRight();
    void onCommonPointLeft();
    void onCommonPointRight();
    void onCommonPointAxonometric();
    void onCommonPointClear();
    void onCommonPointCancel();
    // The Projection panel's view fields and their callbacks
    // (panels/view_fields.cpp). Tilt and turn give up the focus after any
    // number; the axis fields only once the view took the entry.
    kit::TextField tiltField;
    kit::TextField turnField;
    kit::TextField xAxisField;
    kit::TextField zAxisField;
    void tiltFieldChanged();
    void turnFieldChanged();
    void xAxisFieldChanged();
    void zAxisFieldChanged();
    bool applyXAxisEntry();
    bool applyZAxisEntry();
    // Bound where a field or dialog wants a callback that does nothing.
    void onAngleFieldChanging();
    void onDialogButton();

    // --- transformation steps and the Transformations panel
    // (solids/transform_steps.cpp, panels/transform_panel.cpp) ---
    kit::Button editOriginalButton;
    kit::Button expandButton;
    kit::Button releaseButton;
    kit::Button addUpdateButton;
    kit::ListView stepsList;
    kit::TextField amountField;
    kit::Label rotateModeLabel;
    kit::Label moveModeLabel;
    kit::Label axisXLabel;
    kit::Label axisYLabel;
    kit::Label axisZLabel;
    // By orientation code less one: Front, Left, Right, Top, Orv Left,
    // Orv Right, Orv Top-Left, Orv Top-Right.
    kit::RadioButton orientationRadios[8];
    kit::RadioButtonGroup orientationGroup;
    kit::CustomWidget rotationDial;
    double rotationDialStart = 0.0;
    bool rotationDialPressed = false;
    void setObjectWidgetsEnabled(bool enabled);
    // The amount field shows the step highlighted in the list, if any.
    void showHighlightedStep();
    // The amount field's text one arrow step up or down; false when the
    // step is refused.
    bool stepAmountText(bool up);
    bool ownToolSelected() const;
    // A steps-list entry: op letter, axis letter, the step's text.
    static std::string stepEntryText(const TransformStep& step);
    void updateTransformIcons();
    void transformValueKey();
    void transformStepSelected();
    // Refuses a step that would carry the object's result past the canvas,
    // with a message unless `quiet` (the dial and the arrow keys); false
    // when it committed nothing.
    bool commitTransformStep(bool quiet = false);
    // False when the text did not read and 0 was written in its place;
    // `pastCanvas` tells a move that read but lies past the canvas.
    bool normaliseAmountText(bool* pastCanvas = nullptr);
    void onAmountFieldChanged();
    void chooseTransformAxis(std::int32_t axis);
    void chooseTransformMode(std::int32_t mode);
    void onTransformAxisXLabel();
    void onTransformAxisYLabel();
    void onTransformAxisZLabel();
    void onRotateModeLabel();
    void onMoveModeLabel();
    void onAddUpdateStep();
    void transformDialChanged();
    void onAmountScrub();
    // The arrow keys on the focused amount field: false when it has no focus.
    bool stepAmountField(bool up);
    void onStepUpButton();
    void onStepDownButton();
    void onStepDeleteButton();
    void moveSelectedStep(std::int32_t from, std::int32_t to);
    void chooseOrientation(std::int64_t code);
    void onOrientFront();
    void onOrientLeft();
    void onOrientRight();
    void onOrientTop();
    void onOrientOrvLeft();
    void onOrientOrvRight();
    void onOrientOrvTopLeft();
    void onOrientOrvTopRight();
    void onTransformFlyout();
    void drawRotationDial();
    void onRotationDialMouseUp();
    void onRotationDialMouseEnter();
    void onRotationDialMouseExit();
    // The four projection buttons (panels/projection_buttons.cpp): a click
    // projects onto the button's face, Shift unprojects, Option copies.
    kit::Button topRightButton;
    kit::Button topLeftButton;
    kit::Button leftButton;
    kit::Button rightButton;
    void onProjectTopRightButton();
    void onProjectTopLeftButton();
    void onProjectLeftButton();
    void onProjectRightButton();
    void projectFromButton(ProjectionType type, const kit::Angle& compoundAngle, kit::Button& button);
    // The windows: built once at post-start-up, destroyed at pre-shut-down
    // (panels/panel_setup.cpp). Members of the panels not built yet stay
    // empty handles, on which the upkeep does nothing.
    kit::Panel projectionPanel;
    kit::Panel drawSettingsPanel;
    kit::Panel extrudePanel;
    kit::Panel transformPanel;
    kit::Flyout projectionFlyout;
    kit::Flyout transformFlyout;
    kit::ModalDialog promptDialog;
    kit::Label promptLabel;
    kit::TextField promptField;
    kit::ModalDialog projectionZoneDialog;
    kit::PopupMenu projectionZoneMenu;
    // The status of the settings exchanged with another plug-in.
    kit::FloatingDialog statusDialog;
    kit::Label statusLabel;
    kit::WidgetGroup projectionWidgets;
    kit::WidgetGroup optionWidgets;
    kit::WidgetGroup drawSettingsWidgets;
    kit::WidgetGroup objectWidgets;
    kit::Size regularPanelSize;
    kit::Point regularOptionsOrigin{86, 124};
    kit::Point compactOptionsOrigin{6, 6};
    kit::Label spacerLabel;
    kit::TextField extrudeDistanceField;
    kit::TextField extrudeAngleField;
    kit::TextField detailWidthField;
    kit::TextField outlineWidthField;
    kit::Button createObjectButton;
    // The windows' set-up steps; those of the panels and dialogs whose items
    // come later are empty until then.
    void buildProjectionPanel();
    void buildDrawSettingsPanel();
    void buildExtrudePanel();
    void buildNamePrompt();
    void buildProjectionZoneDialog();
    void buildPrimitiveDialog();
    void fillProjectionFlyout();
    void attachProjectionFlyout();
    void buildTransformPanel();
    void buildStatusDialog();
    void destroyPanels();
    void setPanelCompact(bool compact);
    void showMessageDialog(const std::string& label, const std::string& text);
    // What a scale or rotate dialog's field held before a refused entry,
    // put back by settleAxisDialogField (panels/axis_dialogs.cpp).
    std::string heldScaleTexts[2] = {"100", "100"};
    std::string heldRotateText = "0";
    static void settleAxisDialogField(kit::TextField& field, std::string& held, bool accepted);
    void promptCancelled();
    double panelScaleFactor() const;
    void onProjectionZoneOK();
    void onProjectionZoneChosen();
    void showProjectionZoneDialog();
    // The Projection panel (panels/projection_panel.cpp,
    // panels/projection_dials.cpp).
    kit::CustomWidget previewWidget;
    kit::CustomWidget tiltDial;
    kit::CustomWidget turnDial;
    kit::Label refPointsToggle;
    kit::Label copyArtToggle;
    kit::Label rotateEllipsesToggle;
    kit::Label applyWeightsToggle;
    kit::PopupMenu presetMenu;
    double tiltDialStart = 0.0;
    bool tiltDialPressed = false;
    double turnDialStart = 0.0;
    bool turnDialPressed = false;
    void setRefPointsIcon(bool on);
    void setCopyArtIcon(bool on);
    void setRotateEllipsesIcon(bool on);
    void setApplyWeightsIcon(bool on);
    void toggleRefPoints();
    void toggleCopyArt();
    void toggleRotateEllipses();
    void toggleApplyWeights();
    void onTiltDialMouseDown();
    void onTiltDialMouseUp();
    void onTiltDialMouseEnter();
    void onTiltDialMouseExit();
    void onTurnDialMouseDown();
    void onTurnDialMouseUp();
    void onTurnDialMouseEnter();
    void onTurnDialMouseExit();
    void tiltDialDragged();
    void turnDialDragged();
    void drawTiltDial();
    void drawTurnDial();
    void drawProjectionPreview();
    bool axisAnglesText();
    // "Orvane Extrude" (panels/extrude_panel.cpp, panels/extrude_command.cpp):
    // the fields hold what the next "Extrude" will use; the op members hold
    // what the last extrusion used.
    kit::Checkbox foreshortenCheckbox;
    kit::Label directionLabels[6];
    kit::Checkbox projectOrthoCheckbox;
    kit::Button extrudeButton;
    void onForeshortenChanged();
    void onProjectOrthoChanged();
    void onPresetClick1();
    void onPresetClick2();
    void onPresetClick3();
    void onPresetClick4();
    void onPresetClick5();
    void onPresetClick6();
    void onPresetDoubleClick1();
    void onPresetDoubleClick2();
    void onPresetDoubleClick3();
    void onPresetDoubleClick4();
    void onPresetDoubleClick5();
    void onPresetDoubleClick6();
    // Direction label 1 to 6: the angle along that axis of the current view.
    void setRotationPreset(int label);
    void refreshRotationWidgets();
    void extrudeAngleChanged();
    void extrudeDistanceChanged();
    void onExtrudeButton();
    // A distance (points, not negative) and an angle (degrees) typed into
    // the fields, and the two ticks set, not yet used by "Extrude".
    std::optional<double> typedExtrudeDistance;
    std::optional<double> typedExtrudeAngle;
    std::optional<bool> tickedForeshorten;
    std::optional<bool> tickedProjectFirst;
    // Drops them all, once used or when a document change shows the last
    // extrusion's again.
    void clearPendingExtrusion();
    // What the fields hold: the typed values, else the last extrusion's
    // shown so that "Extrude" pressed again repeats it.
    double heldExtrudeDistance() const;
    double heldExtrudeAngle() const;
    // The preset popup's callbacks, empty until the presets come.
    void projectionPresetChosen();
    void saveProjectionPreset();
    void deleteProjectionPreset();
    // "Create Primitive Object" and the menu item "Axonometric Primitive..."
    // (panels/primitive_dialog.cpp). Radios and pictures are shapes 1 to 4.
    kit::ModalDialog primitiveDialog;
    kit::RadioButton primitiveRadios[4];
    kit::RadioButtonGroup primitiveRadioGroup;
    kit::TextField primitiveSizeField;
    kit::MenuItem primitiveMenuItem;
    void registerPrimitiveMenu();
    void destroyPrimitiveMenu();
    void updatePrimitiveMenu();
    void onPrimitiveMenu();
    void showPrimitiveDialog();
    void fillPrimitiveDialog();
    void choosePrimitiveShape(std::int32_t shape);
    void onPrimitiveShapeLabel1();
    void onPrimitiveShapeLabel2();
    void onPrimitiveShapeLabel3();
    void onPrimitiveShapeLabel4();
    void onPrimitiveShapeRadio1();
    void onPrimitiveShapeRadio2();
    void onPrimitiveShapeRadio3();
    void onPrimitiveShapeRadio4();
    void onPrimitiveDialogClose();
    void onPrimitiveOK();
    // The Projection panel's flyout choice (panels/projection_flyout.cpp).
    void onProjectionFlyout();
    // The popup's entries as the stored list (panels/projection_presets.cpp).
    void storeProjectionPresets();
    // The popup's index of each preset ID, so a view change finds its
    // preset without a walk through the list; rebuilt after the list
    // changed.
    std::unordered_map<std::string, std::int32_t> presetIndex;
    bool presetIndexStale = true;
    // Whether the stored list is the popup's entries as they stand, so a
    // saved preset is stored by adding it to the text. Not at first: the
    // text read at start-up may hold pieces the popup did not take.
    bool presetListStored = false;
    // The index of the preset with this ID; -1 when there is none.
    std::int32_t findPreset(const std::string& id);
    // "Orvane Draw Settings" (panels/draw_settings_panel.cpp): the fill
    // radios in the order wireframe, white, object colour, shaded.
    kit::RadioButton fillModeRadios[4];
    kit::RadioButtonGroup fillModeGroup;
    kit::Checkbox hiddenFacesCheckbox;
    kit::Checkbox applyWidthsCheckbox;
    kit::Checkbox concatLinesCheckbox;
    void fillWireframeChosen();
    void fillWhiteChosen();
    void fillObjectColorChosen();
    void fillShadedColorChosen();
    void extrudeHiddenFacesChecked();
    void applyStrokeWidthsChecked();
    void onConcatLinesChanged();
    void detailWidthChanged();
    void outlineWidthChanged();
    // A width field's text taken as the new width; the line tool follows
    // when it drew with the old one.
    void widthFieldChanged(kit::TextField& field, double& width);
    // The Draw Settings panel's widgets from the settings, the width fields
    // in millimetres or points as the metric switch says. `keepTyping`
    // leaves the text of a field the user is typing into.
    void refreshDrawSettingsPanel(bool keepTyping = false);

    // --- preferences and about (prefs/) ---
    // The preference object's storePrefs and beginCommand, for the
    // subsystems that cannot name it (prefs/plugin_prefs.cpp); nothing
    // without a preference object.
    void storePreferences();
    void beginCommand();
    // The stored projection presets, "ID|name" entries split by TABs.
    const std::string& projectionPresetText() const;
    // The maker's support and documentation pages opened in the browser
    // (prefs/plugin_web_pages.cpp).
    static void openSupportPage();
    static void openDocumentationPage();
    // Keeps the presets' text as the stored list and writes the preference
    // file as it stands, no other setting stored with it.
    void writeProjectionPresetText(const std::string& text);
};

}  // namespace orv

// The kit's load hook; does nothing.
void onBundleLoaded();
