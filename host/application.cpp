/*
 * Plays the host for one plug-in: it loads the module, sends it messages and keeps what it
 * registers, along with preferences, alerts and folders. An outside event enters through dispatch,
 * which opens a command on the documents where one is due, calls the plug-in, and runs afterEvent
 * once the outermost message has returned. afterEvent then announces changes, updates plug-in
 * groups, closes the undo step and draws. depth_ ties these together: while it is above zero,
 * nested messages join the running event and undo and redo are refused. Until loadModule has
 * succeeded, send answers Unhandled.
 */
#include "host/application.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "kit/files.h"
#include "kit/internal/file_io.h"
#include "kit/menu_group.h"
#include "kit/notifier.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/suites.h"

namespace sim {

namespace fs = std::filesystem;
using kit::internal::NoError;
using kit::internal::Unhandled;

namespace {

std::string withSeparator(std::string path) {
    // An empty path stays empty, because preferencesFolder reads empty as "not set"; adding the
    // slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Null for an id not listed, which makes hostFolder answer "" without creating anything.
const char* folderName(std::int32_t id) {
    switch (id) {
        case kit::files::PluginsFolder: return "Plug-ins";
        case kit::files::DocumentsFolder: return "Documents";
        case kit::files::ApplicationSupportFolder: return "Application Support";
        case kit::files::ScratchFolder: return "Scratch";
        case kit::files::TrashFolder: return "Trash";
        default: return nullptr;
    }
}

}  // namespace

Application::Application(Documents& documents)
    : documents_(documents), suites_(std::make_unique<Suites>()), dialogs_(std::make_unique<Dialogs>(*this)) {
    // The callback holds `this`, so it is valid only while this object lives at the same address.
    suites_->onUndoText = [this](const std::string& undo, const std::string& redo) {
        documents_.setUndoTexts(undo, redo);
    };
}

Application::~Application() {
    // suites_ and dialogs_ are destroyed after this body, so after the close; RTLD_NODELETE keeps
    // the plug-in's code mapped meanwhile.
    if (module_) ::dlclose(module_);
    if (!sandbox_.empty()) {
        std::error_code ec;
        // Removes the temporary folder made by sandbox(), not folders set by the caller. The
        // error_code form matters: a filesystem exception leaving a destructor would end the
        // process.
        fs::remove_all(sandbox_, ec);
    }
}

kit::internal::DialogHost* Application::dialogs() { return dialogs_.get(); }

// --- the plug-in ---

bool Application::loadModule(const std::string& path, std::string& error) {
    // RTLD_NODELETE: the module stays mapped until the process ends, as
    // hosts keep their plug-ins; its thread-local storage is still read at
    // exit (by the leak checker, for one), after this object is gone.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        // Reading dlerror also clears it, so the text is fetched once and kept for both the test
        // and the message.
        const char* why = ::dlerror();
        error = "cannot load the plug-in " + path + (why ? std::string(": ") + why : "");
        return false;
    }
    void* symbol = ::dlsym(handle, "PluginMain");
    if (!symbol) {
        ::dlclose(handle);
        error = "the plug-in " + path + " has no entry point PluginMain";
        return false;
    }
    // The old module is let go only now that the new one has its entry point, so a failed load
    // leaves the earlier plug-in working. Loading the same path again is fine too, as dlopen
    // counts its handles.
    if (module_) ::dlclose(module_);
    module_ = handle;
    entry_ = reinterpret_cast<EntryPoint>(symbol);
    return true;
}

// The bare call, with no command, depth or follow-up. Notifications and group updates use it from
// inside an event; outside events go through dispatch.
std::int32_t Application::send(const char* caller, const char* selector, HostMessage& m) {
    if (!entry_) return Unhandled;
    return entry_(caller, selector, &m);
}

namespace {

// Whether a message is the user's command, an undo step of its own.
bool isCommand(std::string_view caller, std::string_view selector) {
    // Other menu messages reach the plug-in without opening a command.
    if (caller == "Menu") return selector == "Go";
    // Other tool messages, such as those that follow in the same press, open no command of their
    // own.
    if (caller == "Tool") return selector == "Mouse Down";
    // Listed by exclusion: a widget selector added later counts as a command unless it is named
    // here.
    if (caller == "Widget")
        return selector != "Show" && selector != "Draw" && selector != "Focus" && selector != "Mouse Enter" &&
               selector != "Mouse Exit";
    return caller == "Key" || caller == "Transform Again" || caller == "Action Manager";
}

}  // namespace

// The return value is the plug-in's own result; what happens in afterEvent does not alter it.
std::int32_t Application::dispatch(const char* caller, const char* selector, HostMessage& m) {
    // Tested before depth_ is raised, so a message sent from within a handler joins the outer
    // command instead of starting another.
    if (depth_ == 0 && isCommand(caller, selector)) documents_.beginCommand();
    // A custom widget's press, from its mouse-down to its mouse-up, is one
    // command, as a tool's is.
    const std::string_view widgetAct = std::string_view(caller) == "Widget" ? selector : "";
    if (widgetAct == "Mouse Down") widgetPressOpen_ = true;
    // Cleared before the message goes out, so the afterEvent of this same mouse-up finds no open
    // press and closes the step.
    if (widgetAct == "Mouse Up") widgetPressOpen_ = false;
    ++depth_;
    const std::int32_t result = send(caller, selector, m);
    --depth_;
    // A nested message takes depth_ from 1 to 2 and back to 1, so it stops here; the outer one
    // returns to 0 and settles everything once.
    if (depth_ == 0) afterEvent();
    return result;
}

bool Application::setMainScreenSize(double width, double height) {
    // The comparisons already refuse NaN, but infinity passes them, hence isfinite. A refused size
    // leaves the earlier one in place.
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return false;
    screenWidth_ = width;
    screenHeight_ = height;
    return true;
}

// Returns whether the message was sent, not what the plug-in answered.
bool Application::sendNotifier(std::int32_t type) {
    bool enabled = false;
    for (const auto& [id, e] : registry_)
        if (!e.hostOwned && e.registration.kind == RegistrationKind::notifier && e.registration.code == type &&
            e.enabled)
            enabled = true;
    // One message goes out however many registrations match. It is sent after the loop because the
    // handler may add or remove registrations, which would disturb the walk over registry_.
    if (!enabled) return false;
    HostMessage m;
    m.code = type;
    send("Notifier", "Notify", m);
    return true;
}

// The order matters: updates may change art, so they run before the step is closed and one undo
// takes them back with the command. Panels and drawing come last and show the settled state.
void Application::afterEvent() {
    ++depth_;  // notifications and updates are part of this event
    deliverNotifications();
    // Each dirty plug-in group of the plug-in once; a group's mark on itself
    // during its update is dropped, marks on others wait for the next event.
    bool updated = false;
    documents_.update(documents_.takeDirtyPluginGroups(), [&](ArtRef group) {
        // A group whose owner name matches no plug-in registration gets no update message.
        if (!ownsPluginGroup(documents_.pluginGroupOwner(group))) return;
        HostMessage m;
        m.art = group;
        send("Plugin Group", "Update", m);
        ++updates_;
        // Must be read before the mark is cleared on the next line.
        if (documents_.dirty(group)) ++selfMarks_;
        documents_.clearDirty(group);
        updated = true;
    });
    // What the updates changed is announced now, not at some later event.
    if (updated) deliverNotifications();
    // A press is one undo step, from mouse-down to mouse-up.
    if (!pressOpen_ && !widgetPressOpen_) documents_.endStep();
    dialogs_->afterEvent();  // panels shown, custom widgets drawn
    runDrawPass();
    --depth_;
}

bool Application::undo(std::string& text) {
    // Refused during a press or inside a handler, where the step is still open. documents_.undo
    // stands last so that a refusal changes nothing.
    if (pressOpen_ || widgetPressOpen_ || depth_ > 0 || !documents_.undo(text)) return false;
    // Set before afterEvent, which ends with the draw pass. No message went through dispatch here,
    // so afterEvent has to be called directly.
    drawPending_ = true;
    afterEvent();
    return true;
}

bool Application::redo(std::string& text) {
    // The same guards as undo, again with the call that changes the documents last.
    if (pressOpen_ || widgetPressOpen_ || depth_ > 0 || !documents_.redo(text)) return false;
    drawPending_ = true;
    afterEvent();
    return true;
}

void Application::deliverNotifications() {
    // A handler may cause another notification (it changes the selection,
    // say); a few rounds settle any sane plug-in without letting a careless
    // one loop for ever.
    for (int round = 0; round < 4; ++round) {
        // Records that something happened, not that the plug-in listened: a change without a
        // matching notifier still leads to another round.
        bool any = false;
        const auto deliver = [&](bool caused, std::int32_t type) {
            if (!caused) return;
            any = true;
            sendNotifier(type);
        };
        deliver(documents_.takeDocumentClosed(), kit::DocumentClosedNotifier);
        deliver(documents_.takeDocumentChanged(), kit::DocumentChangedNotifier);
        deliver(documents_.takeSelectionChanged(), kit::ArtSelectionChangedNotifier);
        // Each notice is delivered separately and in order, so entering and leaving within one
        // event are both told.
        for (const bool before : documents_.takeIsolationNotices())
            deliver(true, before ? kit::BeforeIsolationModeChangedNotifier
                                 : kit::IsolationModeChangedNotifier);
        // A quiet round ends the loop. A handler that changes the selection every time is told
        // four times, and its last change waits for a later call.
        if (!any) break;
    }
}

// --- registries ---

bool Application::ownsPluginGroup(const std::string& name) const {
    // Matches by name among the plug-in's own registrations, enabled or not.
    for (const auto& [id, e] : registry_)
        if (!e.hostOwned && e.registration.kind == RegistrationKind::pluginGroup && e.registration.name == name)
            return true;
    return false;
}

std::int64_t Application::addRegistration(const Registration& r) {
    // Plug-in groups the kit makes from now on belong to this registration.
    if (r.kind == RegistrationKind::pluginGroup) documents_.setPluginGroupOwner(r.name);
    // Zero must stay out of the ids: the find methods return it for "none", and a menu item with
    // parent 0 sits in a built-in group.
    const std::int64_t id = nextId_++;
    registry_[id] = RegistryEntry{r};
    return id;
}

void Application::removeRegistration(std::int64_t id) {
    auto it = registry_.find(id);
    // The host's own entries stay and an unknown id leaves registry_ as it is, while toolbox_ is
    // told of the id in either case.
    if (it != registry_.end() && !it->second.hostOwned) registry_.erase(it);
    toolbox_.remove(id);
}

void Application::setRegistrationEnabled(std::int64_t id, bool enabled) {
    // Uses find, as the next two setters do, because operator[] would create a blank entry for an
    // unknown id, and pluginRegistrationCount would then count it.
    if (auto it = registry_.find(id); it != registry_.end()) it->second.enabled = enabled;
}

void Application::setRegistrationChecked(std::int64_t id, bool checked) {
    if (auto it = registry_.find(id); it != registry_.end()) it->second.checked = checked;
}

void Application::setRegistrationName(std::int64_t id, const std::string& name) {
    // Menu lookups compare this name, so after a rename they need the new text.
    if (auto it = registry_.find(id); it != registry_.end()) it->second.registration.name = name;
}

std::size_t Application::pluginRegistrationCount() const {
    std::size_t n = 0;
    for (const auto& [id, e] : registry_) n += e.hostOwned ? 0 : 1;
    return n;
}

// Ignores the enabled flag, unlike sendNotifier: a disabled registration still counts.
bool Application::hasRegistration(RegistrationKind kind, std::int32_t code) const {
    for (const auto& [id, e] : registry_)
        if (!e.hostOwned && e.registration.kind == kind && e.registration.code == code) return true;
    return false;
}

std::int64_t Application::findMenuGroup(const std::string& title) const {
    // The host's own groups are found as well. With equal titles, the first in registry_ wins.
    for (const auto& [id, e] : registry_)
        if (e.registration.kind == RegistrationKind::menuGroup && e.registration.name == title) return id;
    return 0;
}

namespace {

// The host's own menu groups an item can be put in straight, by kit code.
std::string builtInGroupTitle(std::int32_t code) {
    switch (code) {
        case kit::AboutMenuGroup: return "About";
        case kit::PreferencesMenuGroup: return "Preferences";
        case kit::ArrangeTransformMenuGroup: return "Arrange Transform";
        case kit::ViewMenuGroup: return "View";
        case kit::ObjectUtilitiesMenuGroup: return "Object Utilities";
        case kit::ToolPalettesMenuGroup: return "Tool Palettes";
        default: return "";
    }
}

}  // namespace

std::int64_t Application::findMenuItem(const std::string& groupTitle, const std::string& text) const {
    for (const auto& [id, e] : registry_) {
        if (e.registration.kind != RegistrationKind::menuItem || e.registration.code != 0 ||
            e.registration.name != text)
            continue;
        // Without a parent registration, the item's group is a built-in one whose kit code is held
        // in options.
        if (e.registration.parent == 0) {
            if (builtInGroupTitle(e.registration.options) == groupTitle) return id;
            continue;
        }
        // The parent may have been removed since, so the pointer is tested before use.
        const RegistryEntry* group = entry(e.registration.parent);
        if (group && group->registration.name == groupTitle) return id;
    }
    return 0;
}

std::vector<std::pair<std::string, std::string>> Application::menuItemNames() const {
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [id, e] : registry_) {
        const Registration& r = e.registration;
        // Lists the plug-in's items only, whereas findMenuItem also finds those of the host.
        if (r.kind != RegistrationKind::menuItem || r.code != 0 || e.hostOwned) continue;
        const RegistryEntry* group = r.parent ? entry(r.parent) : nullptr;
        const std::string title = group ? group->registration.name : builtInGroupTitle(r.options);
        // An item whose group has no known title is left out.
        if (!title.empty()) names.emplace_back(title, r.name);
    }
    return names;
}

// The pointer leads into registry_ and is good only until that entry is removed.
const RegistryEntry* Application::entry(std::int64_t id) const {
    auto it = registry_.find(id);
    return it == registry_.end() ? nullptr : &it->second;
}

std::int64_t Application::addHostMenuGroup(std::int32_t builtInGroup, const std::string& title) {
    Registration r;
    r.kind = RegistrationKind::menuGroup;
    r.code = builtInGroup;
    r.name = title;
    const std::int64_t id = addRegistration(r);
    // Marked after the ordinary registration; from here on removeRegistration leaves the group
    // alone and the plug-in's count passes over it.
    registry_[id].hostOwned = true;
    return id;
}

std::int32_t Application::menuGroupCount() const {
    std::int32_t n = 0;
    for (const auto& [id, e] : registry_) n += e.registration.kind == RegistrationKind::menuGroup ? 1 : 0;
    return n;
}

std::int64_t Application::menuGroupAt(std::int32_t index) const {
    // index drops only at menu groups, since && skips the decrement for other kinds. With index 1,
    // the first group lowers it to 0 and the second is returned. A negative or too large index
    // gives 0.
    for (const auto& [id, e] : registry_)
        if (e.registration.kind == RegistrationKind::menuGroup && index-- == 0) return id;
    return 0;
}

// A copy, so it outlives the entry; an unknown id gives a default Registration.
Registration Application::registration(std::int64_t id) const {
    const RegistryEntry* e = entry(id);
    return e ? e->registration : Registration{};
}

// --- application ---

std::int32_t Application::documentCount() const { return documents_.documentCount(); }

void Application::popAppContext() {
    // Surplus pops stop at zero.
    if (appContext_ > 0) --appContext_;
}

// --- application preferences ---

namespace {

// The stored type must match exactly, with no conversion: after putInteger stores 3, getReal on
// that key returns false. On failure `value` is untouched, so a caller can set its default
// beforehand.
template <class T, class Map>
bool getPref(const Map& prefs, const std::string& prefix, const std::string& key, T& value) {
    auto it = prefs.find({prefix, key});
    if (it == prefs.end() || !std::holds_alternative<T>(it->second)) return false;
    value = std::get<T>(it->second);
    return true;
}

}  // namespace

bool Application::getReal(const std::string& prefix, const std::string& key, double& value) const {
    return getPref(prefs_, prefix, key, value);
}

void Application::putReal(const std::string& prefix, const std::string& key, double value) {
    // Replaces an earlier value along with its type, so getInteger then fails for a key that held
    // an integer.
    prefs_[{prefix, key}] = value;
}

bool Application::getInteger(const std::string& prefix, const std::string& key, std::int32_t& value) const {
    return getPref(prefs_, prefix, key, value);
}

void Application::putInteger(const std::string& prefix, const std::string& key, std::int32_t value) {
    prefs_[{prefix, key}] = value;
}

// True for either type, so it can hold while getReal or getInteger returns false.
bool Application::hasAppPref(const std::string& prefix, const std::string& key) const {
    return prefs_.count({prefix, key}) != 0;
}

void Application::removeAppPref(const std::string& prefix, const std::string& key) { prefs_.erase({prefix, key}); }

// The file: [{"prefix": P, "key": K, "real": R} or {..., "integer": I}, ...]
namespace {

constexpr std::size_t maxAppPrefsBytes = std::size_t{1} << 20;

// An entry as the host keeps it; "" or what is wrong with it.
std::string readAppPref(const nlohmann::json& item, std::string& prefix, std::string& key,
                        std::variant<double, std::int32_t>& value) {
    if (!item.is_object()) return "an entry is not an object";
    const auto p = item.find("prefix");
    const auto k = item.find("key");
    if (p == item.end() || k == item.end() || !p->is_string() || !k->is_string())
        return "an entry has no text prefix and key";
    // Filled in before the number is checked, because the messages below name the entry.
    prefix = p->get<std::string>();
    key = k->get<std::string>();
    // "integer" goes first, so an entry with both numbers becomes an integer. One holding 2.5 is
    // not an integer to the parser and falls through to "real".
    if (const auto n = item.find("integer"); n != item.end() && n->is_number_integer()) {
        // Read past 2^63 as unsigned, so a huge value cannot wrap into range.
        const bool fits = n->is_number_unsigned() ? n->get<std::uint64_t>() <= INT32_MAX
                                                  : n->get<std::int64_t>() >= INT32_MIN && n->get<std::int64_t>() <= INT32_MAX;
        // 2147483647 is taken and 2147483648 refused; on the negative side the limit is
        // -2147483648.
        if (!fits) return "the integer of " + prefix + " " + key + " is out of range";
        value = static_cast<std::int32_t>(n->get<std::int64_t>());
        return "";
    }
    if (const auto r = item.find("real"); r != item.end() && r->is_number()) {
        // A whole number is accepted here too: 3 becomes 3.0 and is kept as a real.
        value = r->get<double>();
        return "";
    }
    return "the entry " + prefix + " " + key + " has no number";
}

}  // namespace

bool Application::loadAppPrefs(const std::string& path) {
    std::string why;
    return loadAppPrefs(path, why);
}

// Adds to prefs_ without clearing it, and entries from the file replace those with the same prefix
// and key. False does not mean nothing was loaded, since good entries stay even when others are
// bad.
bool Application::loadAppPrefs(const std::string& path, std::string& why) {
    // Forgets an earlier failure, so a path that now reads well can be saved again.
    keptAppPrefs_.erase(path);
    std::string text;
    switch (kit::internal::readWholeFile(path, maxAppPrefsBytes, text, why)) {
        // No file yet counts as success, and saveAppPrefs may then create it.
        case kit::internal::ReadStatus::missing: return true;
        case kit::internal::ReadStatus::failed:
            keptAppPrefs_.insert(path);
            return false;
        case kit::internal::ReadStatus::ok: break;
    }
    // From here on, an empty `why` means that no error has been found.
    why.clear();
    std::size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    // Checked ahead of parsing because the callback sees depth 1 inside an object as well, and
    // would take its members for entries.
    if (first == text.size() || text[first] != '[') {
        why = "it holds no list of entries";
        keptAppPrefs_.insert(path);
        return false;
    }
    // Each entry is taken as soon as it is read, so the entries before a
    // damaged spot are kept; the list itself is never built.
    using Json = nlohmann::json;
    const Json::parser_callback_t take = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 is an element of the outer list. Its end event brings the complete entry; a bare
        // value or nested list also gets through, so that readAppPref can reject it.
        if (depth != 1 || (event != Json::parse_event_t::object_end && event != Json::parse_event_t::array_end &&
                           event != Json::parse_event_t::value))
            return true;
        std::string prefix, key;
        std::variant<double, std::int32_t> value;
        if (const std::string wrong = readAppPref(parsed, prefix, key, value); !wrong.empty()) {
            // The first complaint is kept, and later entries are still read.
            if (why.empty()) why = wrong;
        } else {
            prefs_[{prefix, key}] = value;
        }
        // False makes the parser drop the entry, which is already copied into prefs_ or rejected.
        return false;
    };
    // With exceptions off, broken syntax gives a discarded result. A complaint about an entry
    // found earlier takes precedence.
    if (Json::parse(text, take, false).is_discarded() && why.empty()) why = "it is not whole JSON";
    if (why.empty()) return true;
    // Blocks saveAppPrefs for this path, which would otherwise replace the unread entries with
    // only those that were understood.
    keptAppPrefs_.insert(path);
    return false;
}

bool Application::saveAppPrefs(const std::string& path) const {
    std::string why;
    return saveAppPrefs(path, why);
}

bool Application::saveAppPrefs(const std::string& path, std::string& why) const {
    if (keptAppPrefs_.count(path)) {
        why = "it could not be read whole and is kept as it is";
        return false;
    }
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& [where, value] : prefs_) {
        nlohmann::json item{{"prefix", where.first}, {"key", where.second}};
        // The field name carries the type, so loading restores the same kind of value.
        if (std::holds_alternative<std::int32_t>(value)) item["integer"] = std::get<std::int32_t>(value);
        else item["real"] = std::get<double>(value);
        doc.push_back(item);
    }
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw.
    return kit::internal::replaceFile(path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", why);
}

// --- alerts ---

std::int32_t Application::alert(AlertKind kind, const std::string& text) {
    std::int32_t answer = 0;
    if (kind == AlertKind::question) {
        // Used when no answer is queued. A queued one serves a single question; other alerts
        // return 0 and leave the queue alone.
        answer = 2;  // no
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
    }
    alerts_.push_back(Alert{kind, text, answer});
    // Called after the alert is recorded and its answer settled, so the listener cannot change
    // what is returned.
    if (alertListener_) alertListener_(alerts_.back());
    return answer;
}

// --- folders ---

std::string Application::sandbox() const {
    // Made on first need and reused afterwards. If mkdtemp fails, sandbox_ stays empty and the
    // next call tries again.
    if (sandbox_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "orvane-host-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs the string's own buffer, and the
        // result is read back from it.
        if (::mkdtemp(pattern.data())) sandbox_ = withSeparator(pattern);
    }
    return sandbox_;
}

// An empty path brings back the default inside the sandbox.
void Application::setPreferencesFolder(const std::string& path) { preferences_ = withSeparator(path); }

void Application::setHostFolder(std::int32_t folderId, const std::string& path) {
    // An empty path is stored too, and hostFolder then answers "" for this id instead of using the
    // sandbox.
    folders_[folderId] = withSeparator(path);
}

void Application::setPluginsFolder(const std::string& path) { setHostFolder(kit::files::PluginsFolder, path); }

std::string Application::preferencesFolder() const {
    if (!preferences_.empty()) return preferences_;
    const std::string root = sandbox();
    if (root.empty()) return "";
    const std::string path = root + "Preferences/";
    std::error_code ec;
    // An existing folder is no error, so repeated calls return the same path.
    fs::create_directories(path, ec);
    return ec ? "" : path;
}

std::string Application::hostFolder(std::int32_t folderId) const {
    // A folder that was set is returned as given, without being created.
    if (auto it = folders_.find(folderId); it != folders_.end()) return it->second;
    const char* name = folderName(folderId);
    // An unknown id does not even cause the sandbox to be made.
    const std::string root = name ? sandbox() : "";
    if (root.empty()) return "";
    const std::string path = root + name + "/";
    std::error_code ec;
    fs::create_directories(path, ec);
    return ec ? "" : path;
}

// --- suites ---

const void* Application::acquireSuite(const char* name, std::int32_t version) {
    // A null name stops here and does not reach suites_; releaseSuite does the same.
    return name ? suites_->acquire(name, version) : nullptr;
}

void Application::releaseSuite(const char* name, std::int32_t version) {
    if (name) suites_->release(name, version);
}

}  // namespace sim
