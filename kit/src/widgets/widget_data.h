#pragma once
// What the kit keeps of each widget and dialog. Not part of the kit's API.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hdi/core/callback.h"
#include "hdi/core/internal/dialog_host.h"
#include "hdi/core/internal/host_message.h"
#include "hdi/core/point.h"
#include "hdi/core/size.h"
#include "hdi/core/widget.h"

namespace hdi::core {

struct DialogData;

struct WidgetData {
    WidgetKind kind = NoWidget;
    std::string text;
    Point location;
    double width = 0.0;
    bool enabled = true;
    std::int32_t alignment = LeftAlignment;
    std::int32_t keyEquivalent = NoKeyEquivalent;
    std::int32_t state = 0;  // checkbox state; 1 for a chosen radio
    std::weak_ptr<WidgetData> linkedField;
    CallbackCopy click;     // buttons, checkboxes
    CallbackCopy changing;  // text fields
    CallbackCopy changed;   // text fields; radios when chosen
    std::shared_ptr<RadioGroupData> group;
    internal::KitButton kitButton = internal::KitButton::none;
    std::weak_ptr<DialogData> dialog;
    std::int64_t hostId = 0;
};

struct RadioGroupData {
    std::vector<std::weak_ptr<WidgetData>> radios;
};

struct DialogData {
    std::string title;
    Size size;
    std::int64_t hostId = 0;
    bool showing = false;
    std::vector<std::shared_ptr<WidgetData>> widgets;
    std::shared_ptr<WidgetData> defaultButton, cancelButton;
    CallbackCopy defaultClick, cancelClick;
};

namespace internal {

DialogHost* dialogHost();
// Tells the host the widget's values, once it is in a window.
void syncWidget(const WidgetData& w);
// Registers the widget with the host's record of the dialog; its host id.
std::int64_t addWidgetToHost(std::int64_t dialog, const WidgetData& w);
// Routes an "AI Widget" message; false when no enabled widget takes it.
bool dispatchWidget(const char* selector, const HostMessage& m);
// The widget the host knows by this id; null when there is none.
std::shared_ptr<WidgetData> widgetById(std::int64_t hostId);
void rememberWidget(const std::shared_ptr<WidgetData>& w);
void forgetWidget(std::int64_t hostId);

}  // namespace internal

}  // namespace hdi::core
