#pragma once
// The application half of the seam: everything the kit asks of the host
// that is not a document. The host (sim::Application) implements it; the kit
// forwards to it through seam().application and, with no seam installed,
// answers with the least behaviour each kit header documents.
//
// Registrations are kept by the host as plain records so that a test or a
// session can see what the plug-in left behind; the callbacks themselves stay
// in the kit (the host only knows a registration id and sends messages to it).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/files.h"

namespace kit::internal {

// The file system's own exchange of two names (file_io.cpp).
files::Exchange exchangeOnDisk(const std::string& a, const std::string& b);

class DialogHost;

enum class RegistrationKind : std::int32_t {
    notifier,    // code = notifier type
    message,     // code = message type (10 Do Action, 390, 400, 800 ...)
    annotator,   // name = annotator name
    key,         // code = key code
    menuGroup,   // code = built-in host group, name = title, options
    menuItem,    // parent = menu group id, name = text, code 1 = separator
    tool,        // name = host unique tool name
    pluginGroup, // name = plug-in group name
    other
};

struct Registration {
    RegistrationKind kind = RegistrationKind::other;
    std::int32_t code = 0;
    std::string name;
    std::int64_t parent = 0;
    std::int32_t options = 0;
};

// A tool as the kit registers it (see kit/tool.h for the anchors).
struct ToolSpec {
    std::string uniqueName;
    std::string tip;
    std::int16_t groupAnchor = -2;
    std::int16_t setAnchor = -2;
    std::int32_t iconKind = 0;
    std::int64_t lightIconId = 0;
    std::int64_t darkIconId = 0;
    std::int32_t options = 0;
};

// A cursor made current: a built-in type, or three image ids and a hot spot.
struct CursorSpec {
    std::int32_t builtInType = 0;
    std::int64_t imageIds[3] = {0, 0, 0};
    double hotX = 0.0, hotY = 0.0;
    friend bool operator==(const CursorSpec&, const CursorSpec&) = default;
};

// One annotation drawing call, in view coordinates, with the state in force.
enum class DrawOp : std::int32_t { text, textSize, pngImage, line, dashedLine, polygon, polyline, rect, ellipse };
struct DrawCall {
    DrawOp op = DrawOp::line;
    // line, dashedLine: x1 y1 x2 y2 [dash gap]; rect, ellipse: left top
    // width height; polygon: x y per point; polyline: anchor, in, out per
    // point (six numbers); text, pngImage: x y.
    std::vector<double> coords;
    std::string text;
    std::int64_t imageId = 0;
    bool flag = false;  // filled, closed, rotated
    double red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0;
    double lineWidth = 1.0;
    std::int32_t font = 0;
};

// Alert kinds the host shows; a question's answer comes back as a choice.
enum class AlertKind : std::int32_t { message, error, question, beep };

class ApplicationHost {
public:
    virtual ~ApplicationHost() = default;

    // The plug-in's name as the host shows it.
    virtual void setPluginName(const std::string& name) = 0;

    // Registries. addRegistration returns the host's id (> 0) or 0 when the
    // host refuses it; removing 0 or an unknown id does nothing.
    virtual std::int64_t addRegistration(const Registration& r) = 0;
    virtual void removeRegistration(std::int64_t id) = 0;
    virtual void setRegistrationEnabled(std::int64_t id, bool enabled) = 0;
    virtual void setRegistrationChecked(std::int64_t id, bool checked) = 0;
    virtual void setRegistrationName(std::int64_t id, const std::string& name) = 0;
    // Host menu groups by index (the host's own groups and the plug-in's).
    virtual std::int32_t menuGroupCount() const = 0;
    virtual std::int64_t menuGroupAt(std::int32_t index) const = 0;
    virtual Registration registration(std::int64_t id) const = 0;

    // Application.
    virtual std::int32_t majorVersion() const = 0;
    virtual std::int32_t documentCount() const = 0;
    virtual bool isMac() const = 0;
    virtual bool darkUI() const = 0;
    // The main screen's size in points.
    virtual double mainScreenWidth() const = 0;
    virtual double mainScreenHeight() const = 0;
    virtual void pushAppContext() = 0;
    virtual void popAppContext() = 0;
    virtual void openURL(const std::string& url) = 0;
    // Seconds since 1970-01-01 UTC, as the host's clock reads it.
    virtual std::int64_t now() const = 0;
    // The modifier keys held now: 1 shift, 2 option, 4 control, 8 command.
    virtual std::int32_t modifierKeys() const = 0;

    // Application preferences; a get of a missing key returns false and
    // leaves the out value alone.
    virtual bool getReal(const std::string& prefix, const std::string& key, double& value) const = 0;
    virtual void putReal(const std::string& prefix, const std::string& key, double value) = 0;
    virtual bool getInteger(const std::string& prefix, const std::string& key, std::int32_t& value) const = 0;
    virtual void putInteger(const std::string& prefix, const std::string& key, std::int32_t value) = 0;

    // Alerts: shown modally; a question returns the user's choice.
    virtual std::int32_t alert(AlertKind kind, const std::string& text) = 0;

    // Folders: the user's preferences folder, and host folders by kit id.
    // Both end with a separator; empty when the host has none.
    virtual std::string preferencesFolder() const = 0;
    virtual std::string hostFolder(std::int32_t folderId) const = 0;

    // Host suites by name and version; null when the host does not offer it.
    virtual const void* acquireSuite(const char* name, std::int32_t version) = 0;
    virtual void releaseSuite(const char* name, std::int32_t version) = 0;

    // Tools. addTool returns the registration id (0 when refused: the unique
    // name is taken) and sets the tool's number; removeRegistration removes
    // it. selectTool makes it current, sending the deselect and select
    // messages that brings.
    virtual std::int64_t addTool(const ToolSpec& desc, std::int16_t& number) = 0;
    virtual bool selectTool(std::int64_t id) = 0;
    // The current tool's number, the host's own tools included; 0 for none.
    virtual std::int16_t currentToolNumber() const = 0;
    virtual void endToolInteraction(std::int64_t id) = 0;
    virtual void setCursor(const CursorSpec& cursor) = 0;

    // Annotation: views to redraw once the event is over, and the calls of
    // the draw pass the host is running.
    virtual void invalidateViews() = 0;
    virtual void recordDraw(DrawCall call) = 0;

    // Whatever escaped a callback, as the kit's entry point caught it.
    virtual void logError(const std::string& text) = 0;

    // Dialogs and their widgets (dialog_host.h); null when the host has none.
    virtual DialogHost* dialogs() { return nullptr; }

    // Web requests: the only certificate authority file to trust ("" for
    // the system's store), and a limit in milliseconds on every request's
    // time (0: each request's own).
    virtual std::string certificateAuthorityFile() const { return ""; }
    virtual std::int32_t requestTimeLimitMs() const { return 0; }
    // False when the host lets no request reach the network: each then
    // fails at once with that reason.
    virtual bool webRequestsAllowed() const { return true; }
    // A key the host trusts for the maker's signed code in place of the one
    // built into the plug-in (hex text; "" none, as on a real host).
    virtual std::string trustedSigningKey() const { return ""; }

    // Renames a file or folder within one file system; false when it could
    // not be done (a test's host may refuse on purpose).
    virtual bool renamePath(const std::string& from, const std::string& to) {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    // Trades two names in one step where the file system can (a test's
    // host may refuse, or offer no such exchange, on purpose).
    virtual files::Exchange exchangePaths(const std::string& a, const std::string& b) { return exchangeOnDisk(a, b); }
};

}  // namespace kit::internal
