/*
 * Puts an item in the host's About menu and shows a modal box with the version, a notice line and
 * buttons for updates, web pages and acknowledgements. The menu and the dialog are made
 * separately, and choosing the item shows the dialog, so buildDialog has to run before that. The
 * dialog object is kept between showings: its buttons dismiss it, and only preShutdown destroys
 * it. The menu item and its group last until shutdown.
 */
#include "prefs/about.h"

#include "kit/alerts.h"
#include "kit/callback.h"
#include "kit/host_app.h"
#include "kit/label.h"
#include "prefs/maker_group.h"
#include "prefs/prefs.h"
#include "prefs/web_pages.h"

namespace qz {

namespace {

using Handler = void (About::*)();

// The box is made, then grown to take its last row of buttons.
constexpr double kDialogWidth = 300;
constexpr double kMadeHeight = 264;
constexpr double kDialogHeight = 288;
// The maker's picture across the top.
constexpr std::int64_t kPictureImage = 16500;

kit::__Callback<About> bound(About* about, Handler handler) { return kit::__Callback<About>(about, handler); }

}  // namespace

About::About() = default;

About::~About() = default;

std::string About::dialogTitle() { return std::string("About ") + kProductName; }

// The group comes first because the item is created inside it.
void About::addMenu() {
    aboutGroup = findOrMakeMakerGroup(kit::AboutMenuGroup, kAboutGroupTitle);
    aboutItem = kit::MenuItem(aboutGroup, std::string(kProductName) + "...", bound(this, &About::onAboutMenu));
}

void About::buildDialog() {
    using kit::Button;
    using kit::Point;
    aboutDialog = kit::ModalDialog(dialogTitle(), kit::Size(kDialogWidth, kMadeHeight));
    // Makes the button in the caller's variable, sets its key and handler, and adds it to the
    // dialog. A null tooltip is left unset.
    const auto addButton = [&](Button& button, const Point& at, const char* title, double width, std::int32_t key,
                               Handler click, const char* tooltip) {
        button = Button(at, title, width);
        button.setKeyEquivalent(key);
        button.setClickCallback(bound(this, click));
        if (tooltip) button.setTooltip(tooltip);
        aboutDialog.addWidget(button);
    };
    using kit::CancelKeyEquivalent, kit::DefaultKeyEquivalent, kit::NoButtonKey;
    // Outside the box: only the cancel key reaches it.
    Button cancelKey;
    // At x 310 it lies past the dialog's width of 300, with no title and no width. It shares onOK
    // with the OK button, so the cancel key and the default key both just dismiss the box.
    addButton(cancelKey, Point(310, 0), "", 0, CancelKeyEquivalent, &About::onOK, nullptr);
    // The same image is given for all four IDs, so the picture looks alike in each of those states
    // although it can be clicked.
    kit::Label picture(kit::Rect(0, 0, 300, 104),
                             kit::ImageIDs{kPictureImage, kPictureImage, kPictureImage, kPictureImage});
    picture.setImageFlag(true);
    picture.setClickCallback(bound(this, &About::onWebSite));
    aboutDialog.addWidget(picture);
    versionText = std::string("Version ") + kDisplayVersion;
    noticeText = noticeLine();
    versionLabel = kit::Label(Point(20, 116), versionText, 270);
    versionLabel.setTextFlag(false);
    aboutDialog.addWidget(versionLabel);
    noticeLabel = kit::Label(Point(20, 130), noticeText, 270);
    noticeLabel.setTextFlag(false);
    aboutDialog.addWidget(noticeLabel);
    Button check;
    addButton(check, Point(20, 196), "Check for updates", 155, NoButtonKey, &About::onCheckForUpdates, nullptr);
    addButton(documentationButton, Point(20, 224), "Documentation", 155, NoButtonKey, &About::onDocumentation,
              "Open online documentation in your browser");
    addButton(supportButton, Point(185, 224), "Support", 95, NoButtonKey, &About::onSupport,
              "Open online support in your browser");
    addButton(acknowledgementsButton, Point(20, 252), "Acknowledgements", 155, NoButtonKey,
              &About::onAcknowledgements, nullptr);
    Button ok;
    addButton(ok, Point(185, 252), "OK", 95, DefaultKeyEquivalent, &About::onOK, nullptr);
    // The last row starts at y 252, only 12 above the height the box was made with; the added 24
    // makes room for it.
    aboutDialog.setSize(kit::Size(kDialogWidth, kDialogHeight));
}

void About::onAboutMenu() { aboutDialog.show(); }

void About::onOK() { aboutDialog.dismiss(); }

// The box is dismissed before the check starts, and without a prefs object the click does no more
// than close it.
void About::onCheckForUpdates() {
    aboutDialog.dismiss();
    if (prefs) prefs->checkForUpdate(true);
}

void About::onDocumentation() {
    kit::HostApp::openURL(documentationAddress());
    aboutDialog.dismiss();
}

void About::onSupport() {
    kit::HostApp::openURL(supportAddress());
    aboutDialog.dismiss();
}

// Unlike the two buttons above, the picture leaves the box open.
void About::onWebSite() { kit::HostApp::openURL(webSiteAddress()); }

// The box stays up behind the message, so the button gives up the focus once the alert call
// returns.
void About::onAcknowledgements() {
    kit::alerts::message("This product was built using the platform kit \n(" + kitMakerAddress() + ")");
    acknowledgementsButton.unfocus();
}

void About::preShutdown() { aboutDialog.destroy(); }

void About::shutdown() {
    // The item before its group; the kit removes only a group we made.
    aboutItem.destroy();
    aboutGroup.destroy();
}

}  // namespace qz
