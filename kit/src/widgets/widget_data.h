#pragma once
// What the kit keeps of each widget and window. Not part of the kit's API.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/art_color.h"
#include "kit/callback.h"
#include "kit/color.h"
#include "kit/internal/dialog_host.h"
#include "kit/internal/host_message.h"
#include "kit/list_entry.h"
#include "kit/point.h"
#include "kit/rect.h"
#include "kit/size.h"
#include "kit/widget.h"

namespace kit {

struct WindowData;

struct WidgetData {
    WidgetKind kind = NoWidget;
    std::string text;
    Rect frame;
    bool enabled = true;
    bool visible = true;
    std::int32_t alignment = LeftAlignment;
    std::int32_t keyEquivalent = NoKeyEquivalent;
    std::int32_t state = 0;  // checkbox state; 1 for a chosen radio
    std::string tooltip;
    std::vector<std::int64_t> images;
    std::int32_t imageOption = 0;
    bool textFlag = true;
    std::weak_ptr<WidgetData> linkedField;
    CallbackCopy click;        // buttons, checkboxes, labels
    CallbackCopy doubleClick;  // buttons, labels
    CallbackCopy changing;     // text fields
    CallbackCopy changed;      // fields, radios, popups, lists, wells
    CallbackCopy draw, mouseDown, mouseDrag, mouseUp, mouseEnter, mouseExit;  // custom
    std::shared_ptr<RadioGroupData> group;
    internal::KitButton kitButton = internal::KitButton::none;
    std::weak_ptr<WindowData> window;
    std::int64_t hostId = 0;

    // text fields
    std::string lastKey;
    bool edited = false;       // typed into since the editing began
    std::int32_t selBegin = 0, selEnd = 0;

    // popups and lists
    std::vector<ListEntry> entries;
    // How many of the entries, from the first, the host holds as they are;
    // -1 when it is to be sent them all.
    std::ptrdiff_t entriesSent = -1;
    std::int32_t current = -1;
    bool blankEntry = false;

    // colour wells
    ArtColor color;

    // custom widgets
    bool pressed = false, over = false, drawing = false;
    Point downPoint, currentPoint;
    Color drawColor{0.0, 0.0, 0.0, 1.0};
};

struct RadioGroupData {
    std::vector<std::weak_ptr<WidgetData>> radios;
};

struct WidgetGroupData {
    std::vector<std::shared_ptr<WidgetData>> widgets;
};

struct FlyoutData {
    std::vector<ListEntry> entries;
    std::vector<bool> checked;  // beside entries
    std::string current;
    CallbackCopy changed;
    std::weak_ptr<WindowData> window;  // the panel it is set on
};

struct WindowData {
    internal::WindowKind kind = internal::WindowKind::modal;
    std::string title;
    Size size;
    std::int64_t hostId = 0;
    bool showing = false;  // a modal dialog in its loop
    bool visible = false;  // panels and floating dialogs
    std::vector<std::shared_ptr<WidgetData>> widgets;
    std::vector<std::weak_ptr<WidgetData>> tabOrder;
    // modal dialogs
    std::shared_ptr<WidgetData> defaultButton, cancelButton;
    CallbackCopy defaultClick, cancelClick;
    // panels
    CallbackCopy show;
    std::shared_ptr<FlyoutData> flyout;
};

namespace internal {

DialogHost* dialogHost();
WidgetSpec specOf(const WidgetData& w);
// Tells the host the widget's values, once it is in a window.
void syncWidget(WidgetData& w);
// Tells the host the flyout's entries, once it is on a panel.
void syncFlyout(const FlyoutData& f);
// Routes an "Widget" message; false when no enabled widget takes it.
bool dispatchWidget(const char* selector, const HostMessage& m);
// The widget the host knows by this id; null when there is none.
std::shared_ptr<WidgetData> widgetById(std::int64_t hostId);
void rememberWidget(const std::shared_ptr<WidgetData>& w);
void forgetWidget(std::int64_t hostId);

// Windows: made with the host, added to the kit's list, found by host id.
std::shared_ptr<WindowData> makeWindow(WindowKind kind, const std::string& title, const Size& size,
                                       const std::vector<std::int64_t>& icons = {});
std::shared_ptr<WindowData> windowById(std::int64_t hostId);
void addWidgetToWindow(WindowData& window, const std::shared_ptr<WidgetData>& w);
void destroyWindow(const std::shared_ptr<WindowData>& window);
void destroyAllWindows();
void callback(const CallbackCopy& cb);

// A handle on kept data: the kit's way to hand a widget back.
template <class W>
class Handle : public W {
public:
    explicit Handle(std::shared_ptr<WidgetData> d) { this->data_ = std::move(d); }
};

}  // namespace internal

}  // namespace kit
