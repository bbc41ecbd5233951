// The kit's plug-in machinery against the host: registrations as the host
// sees them, the dispatcher's routing, the entry point's safety net, and the
// least behaviour of each piece with no host behind the kit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "kit/alerts.h"
#include "kit/app_prefs.h"
#include "kit/dispatcher.h"
#include "kit/files.h"
#include "kit/host_app.h"
#include "kit/internal/host_seam.h"
#include "kit/menu_group.h"
#include "kit/menu_item.h"
#include "kit/notifier.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/suites.h"
#include "tests/kit/test_plugin.h"

namespace {

using kit::__Callback;
using sim::RegistrationKind;

// Runs the kit against a simulated host: a test registers a callback, makes the host raise an
// event, and reads from a counter or the host's logs what came through. Callbacks hold a plain
// pointer to their object, so that object has to live until the host stops. Tests therefore
// declare their counters before Started, which is destroyed first, or stop the host by hand.
// Document changes are not announced when they are made but after an event, which afterEvent,
// updateMenus or doAction brings about.
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
    // Counts before it throws, so a test can tell that the callback ran although it did not
    // return.
    void fail() {
        ++calls;
        throw std::runtime_error("boom in a callback");
    }
};

// The callback points at c and does not own it; c must outlive the registration.
__Callback<Counter> hit(Counter& c) { return __Callback<Counter>(&c, &Counter::hit); }

// A started plug-in, whose kit dispatcher the tests add their own
// registrations to.
struct Started {
    sim::Host host;
    Started() { host.start(); }
    ~Started() {
        // A test may already have stopped the host to look at what is left, so this stops it only
        // if it is still running.
        if (host.started()) host.stop();
    }
    // Usable only between start and stop: kitPlugin() is null once the host has stopped.
    kit::Dispatcher& dispatcher() { return kit_test::kitPlugin()->dispatcher(); }
    sim::Application& app() { return host.application(); }
    // A new document holding the fixture, its own notices delivered.
    sim::Documents& openDocument(const std::string& fixture) {
        auto& docs = host.documents();
        docs.newDocument();
        EXPECT_EQ(docs.load(fixture), "");
        // Delivers what creating and loading the document left pending, so a notifier added
        // afterwards counts only the test's own changes.
        app().afterEvent();
        return docs;
    }
};

// Selects the art named "box" each time it is called.
struct BoxSelector {
    sim::Documents* docs;
    int calls = 0;
    void selectBox() {
        ++calls;
        // Looks the art up by name on each call, so it needs no handle kept from before the
        // document was loaded.
        docs->select(docs->artByName("box"));
    }
};

// --- no host behind the kit ---

TEST(KitWithoutHost, AnswersWithItsLeastBehaviour) {
    // The fallbacks below are reached only while no host is attached, so a host left alive by
    // another test would make this one meaningless.
    ASSERT_EQ(kit::internal::seam().application, nullptr);
    EXPECT_EQ(kit::HostApp::majorVersion(), 16);
    EXPECT_EQ(kit::HostApp::documentCount(), 0);
    EXPECT_EQ(kit::HostApp::menuGroupCount(), 0);
    EXPECT_EQ(kit::alerts::question("Go on?"), kit::alerts::NoChoice);
    EXPECT_EQ(kit::files::specialFolderPath("Kelbrun", true), "");

    // Application preferences live in memory for the run.
    double r = 7.0;
    EXPECT_FALSE(kit::appPrefs::getReal("QzTest", "missing", r));
    // The failed read leaves its output as it was, so callers can put their default in the
    // variable beforehand.
    EXPECT_EQ(r, 7.0);
    kit::appPrefs::putReal("QzTest", "r", 0.25);
    EXPECT_TRUE(kit::appPrefs::getReal("QzTest", "r", r));
    EXPECT_EQ(r, 0.25);

    // Nothing can be registered: the kit is not ready.
    kit::Dispatcher d;
    Counter c;
    // An id of 0 is how a refused key registration is reported.
    EXPECT_EQ(d.addKeyCallback(300, hit(c)), 0u);
    EXPECT_FALSE(d.addNotifier(kit::Notifier(190, hit(c))));
    EXPECT_TRUE(kit::MenuItem(kit::MenuGroup(790, "Orvane"), "x", hit(c)).isEmpty());
}

// --- callbacks ---

TEST(KitCallbacks, CallTheFirstMemberElseTheSecondAndCopyAsTheyStand) {
    Counter a;
    // Had both members been called, fail would have thrown here. This call and the next, which
    // falls back to its second member, bring the count to 2.
    __Callback<Counter>(&a, &Counter::hit, &Counter::fail).call();
    __Callback<Counter>(&a, nullptr, &Counter::hit).call();
    // Without an object nothing is called, so the throwing member is not reached.
    __Callback<Counter>(nullptr, &Counter::fail).call();
    EXPECT_EQ(a.calls, 2);
    // The caller owns the clone, and the clone points at the same counter, so calling it takes a
    // from 2 to 3.
    std::unique_ptr<kit::Callback> copy(hit(a).clone());
    copy->call();
    EXPECT_EQ(a.calls, 3);
}

// The kit keeps its own clone: a holder that is gone at once still calls.
TEST(KitCallbacks, RegistrationsKeepTheirOwnCopyOfTheHolder) {
    Counter c;
    Started s;
    {
        auto holder = std::make_unique<__Callback<Counter>>(&c, &Counter::hit);
        s.dispatcher().addMessageCallback(kit::DoActionMessage, *holder);
    }
    EXPECT_TRUE(s.host.doAction(kit_test::actionName));
    EXPECT_EQ(c.calls, 1);
}

// --- keys ---

TEST(KitKeys, OneCallbackPerKeyAndZeroMeansRefused) {
    Counter first, second;
    Started s;
    const std::uint32_t id = s.dispatcher().addKeyCallback(300, hit(first));
    ASSERT_NE(id, 0u);
    // The second binding of key 300 is refused and the first stays in place, rather than being
    // replaced.
    EXPECT_EQ(s.dispatcher().addKeyCallback(300, hit(second)), 0u);
    EXPECT_TRUE(s.host.pressKey(300));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    // An unbound key goes to the host.
    EXPECT_FALSE(s.host.pressKey(310));

    const auto registered = s.app().pluginRegistrationCount();
    s.dispatcher().removeKeyCallback(0);
    // Neither 0 nor an id that was not handed out may disturb the registrations; the count taken
    // before is compared with the one after.
    s.dispatcher().removeKeyCallback(id + 1000);
    EXPECT_EQ(s.app().pluginRegistrationCount(), registered);

    s.dispatcher().removeKeyCallback(id);
    EXPECT_FALSE(s.host.pressKey(300));
    EXPECT_EQ(first.calls, 1);
    // Removal frees the key, so the callback refused earlier can now be bound to it.
    EXPECT_NE(s.dispatcher().addKeyCallback(300, hit(second)), 0u);
    EXPECT_TRUE(s.host.pressKey(300));
    EXPECT_EQ(second.calls, 1);
}

// --- notifiers ---

TEST(KitNotifiers, AHandedOverNotifierOutlivesItsHandleAndADisabledOneIsSilent) {
    Counter handedOver, kept;
    Started s;
    s.dispatcher().addNotifier(kit::Notifier(kit::DocumentRulerUnitChangedNotifier, hit(handedOver)));
    // This handle is kept, and it controls the same registration the dispatcher holds: disabling
    // it further down silences the registered notifier.
    kit::Notifier member(kit::DocumentRulerUnitChangedNotifier, hit(kept));
    s.dispatcher().addNotifier(member);

    s.host.notify(kit::DocumentRulerUnitChangedNotifier);
    EXPECT_EQ(handedOver.calls, 1);
    EXPECT_EQ(kept.calls, 1);

    member.disable();
    s.host.notify(kit::DocumentRulerUnitChangedNotifier);
    EXPECT_EQ(handedOver.calls, 2);
    EXPECT_EQ(kept.calls, 1);

    // Enabled again before the removal, so that the silence afterwards can only come from the
    // removal and not from the disabling.
    member.enable();
    s.dispatcher().removeNotifier(member);
    s.host.notify(kit::DocumentRulerUnitChangedNotifier);
    EXPECT_EQ(kept.calls, 1);
    // Removing it again, or destroying it, does nothing more.
    s.dispatcher().removeNotifier(member);
    member.destroy();
    EXPECT_TRUE(member.isEmpty());
}

// After each event the host delivers the selection change it caused, once,
// and only to an enabled notifier.
TEST(KitNotifiers, TheHostDeliversTheSelectionChangeAfterTheEvent) {
    // Declared before the selector and the counter, so it would be destroyed after them. That is
    // why the test stops the host itself at its end.
    Started s;
    auto& docs = s.openDocument("rect box 10 10 50 40");
    BoxSelector selector{&docs};
    Counter changed;
    kit::Notifier notifier(kit::ArtSelectionChangedNotifier, hit(changed));
    s.dispatcher().addNotifier(notifier);
    // The action is the event: it selects the box, and the host then sees the change and calls the
    // notifier before doAction returns.
    s.dispatcher().addMessageCallback(kit::DoActionMessage,
                                      __Callback<BoxSelector>(&selector, &BoxSelector::selectBox));

    EXPECT_TRUE(s.host.doAction(kit_test::actionName));
    EXPECT_EQ(selector.calls, 1);
    EXPECT_EQ(changed.calls, 1);
    // Selecting what is selected already changes nothing.
    s.host.doAction(kit_test::actionName);
    EXPECT_EQ(changed.calls, 1);

    notifier.disable();
    // Clearing the selection gives the action something to select again, unlike the repeated
    // action above, so the unchanged count is due to the disabled notifier.
    docs.deselectAll();
    s.host.doAction(kit_test::actionName);
    EXPECT_EQ(changed.calls, 1);
    s.host.stop();  // before the callbacks' objects go
}

TEST(KitNotifiers, ANewDocumentIsAnnouncedOnceAfterTheEvent) {
    Counter changed, closed;
    Started s;
    s.dispatcher().addNotifier(kit::Notifier(kit::DocumentChangedNotifier, hit(changed)));
    s.dispatcher().addNotifier(kit::Notifier(kit::DocumentClosedNotifier, hit(closed)));
    auto& docs = s.host.documents();
    const auto first = docs.newDocument();
    EXPECT_EQ(changed.calls, 0);  // not inside the event
    s.app().afterEvent();
    EXPECT_EQ(changed.calls, 1);
    // A second event with no new change shows that the notice was used up by the first delivery.
    s.app().afterEvent();
    EXPECT_EQ(changed.calls, 1);
    docs.close(first);
    s.app().afterEvent();
    EXPECT_EQ(closed.calls, 1);
    s.host.stop();
}

// Entering and leaving isolation each announce "before", then "changed".
TEST(KitNotifiers, IsolationChangesAreAnnouncedBeforeAndAfter) {
    Started s;
    auto& docs = s.host.documents();
    docs.newDocument();
    ASSERT_EQ(docs.load("group g {\n  rect box 10 10 50 40\n}"), "");
    s.app().afterEvent();

    // Both callbacks write to one list, so the test sees the order of the two notices and not just
    // that both came.
    struct Order {
        std::vector<int> seen;
        void before() { seen.push_back(kit::BeforeIsolationModeChangedNotifier); }
        void after() { seen.push_back(kit::IsolationModeChangedNotifier); }
    } order;
    s.dispatcher().addNotifier(kit::Notifier(kit::BeforeIsolationModeChangedNotifier,
                                                   __Callback<Order>(&order, &Order::before)));
    s.dispatcher().addNotifier(
        kit::Notifier(kit::IsolationModeChangedNotifier, __Callback<Order>(&order, &Order::after)));

    ASSERT_TRUE(docs.enterIsolation(docs.artByName("g")));
    EXPECT_TRUE(order.seen.empty()) << "not inside the event";
    s.app().afterEvent();
    const std::vector<int> pair{kit::BeforeIsolationModeChangedNotifier,
                                kit::IsolationModeChangedNotifier};
    EXPECT_EQ(order.seen, pair);
    // Emptied so that the next comparison covers the leaving alone.
    order.seen.clear();
    ASSERT_TRUE(docs.exitIsolation());
    s.app().afterEvent();
    EXPECT_EQ(order.seen, pair);
    s.host.stop();
}

// --- plug-in group updates ---

TEST(KitMessages, EachDirtyPluginGroupIsUpdatedOnceAndAMarkDuringItsUpdateDoesNotLoop) {
    Started s;
    auto& docs = s.host.documents();
    docs.newDocument();
    const auto a = docs.addPluginGroup();
    const auto b = docs.addPluginGroup();
    // A group with another owner: it is marked like the others but must not reach this plug-in's
    // callback.
    const auto foreign = docs.addPluginGroup("Other Custom Art");
    s.app().afterEvent();

    struct Updater {
        sim::Documents* docs;
        kit::Dispatcher* dispatcher;
        std::vector<kit::internal::ArtRef> updated;
        // Marks the group again while that group is being updated. If the host kept such a mark,
        // each event would cause another update without end.
        void update() {
            updated.push_back(dispatcher->messageArt());
            docs->markDirty(dispatcher->messageArt());  // as a regeneration writing its record
        }
    } updater{&docs, &s.dispatcher(), {}};
    s.dispatcher().addMessageCallback(kit::PluginGroupUpdateMessage,
                                      __Callback<Updater>(&updater, &Updater::update));
    docs.markDirty(a);
    docs.markDirty(b);
    // A second mark on a group already waiting does not add a second update: four marks, one of
    // them repeated and one foreign, give two updates.
    docs.markDirty(a);
    docs.markDirty(foreign);
    s.host.updateMenus();  // any event
    ASSERT_EQ(updater.updated.size(), 2u) << "another plug-in's group is not this plug-in's to update";
    // Either order of a and b is accepted; what counts is that both were updated.
    EXPECT_TRUE(updater.updated[0] == a || updater.updated[1] == a);
    EXPECT_TRUE(updater.updated[0] == b || updater.updated[1] == b);
    s.host.updateMenus();
    s.host.updateMenus();
    EXPECT_EQ(updater.updated.size(), 2u) << "the marks made during their own updates were dropped";
    docs.markDirty(b);
    s.host.updateMenus();
    ASSERT_EQ(updater.updated.size(), 3u) << "a later mark is updated as usual";
    EXPECT_TRUE(updater.updated[2] == b);
    // The message's art is set only while a message is being handled, so callbacks must read it
    // during the call.
    EXPECT_TRUE(s.dispatcher().messageArt().empty());
    EXPECT_TRUE(s.app().errors().empty());
    s.host.stop();  // before the callback's object goes
}

// A selection an update changes is announced in the same event.
TEST(KitMessages, WhatAnUpdateChangesIsAnnouncedAfterIt) {
    Started s;
    auto& docs = s.openDocument("plugin obj {\n}\nrect box 0 0 5 5");
    BoxSelector selector{&docs};
    Counter changed;
    s.dispatcher().addNotifier(kit::Notifier(kit::ArtSelectionChangedNotifier, hit(changed)));
    s.dispatcher().addMessageCallback(kit::PluginGroupUpdateMessage,
                                      __Callback<BoxSelector>(&selector, &BoxSelector::selectBox));
    // The mark leads to an update message, its callback selects the box, and the notifier hears of
    // that selection, all within the single updateMenus call below.
    docs.markDirty(docs.artByName("obj"));
    s.host.updateMenus();
    EXPECT_EQ(changed.calls, 1);
    s.host.stop();  // before the callbacks' objects go
}

// --- the entry point's safety net ---

TEST(KitEntryPoint, WhateverEscapesACallbackIsLoggedAndThePlugInGoesOn) {
    Counter failing, fine;
    Started s;
    s.dispatcher().addNotifier(kit::Notifier(kit::DocumentClosedNotifier,
                                                   __Callback<Counter>(&failing, &Counter::fail)));
    s.dispatcher().addNotifier(kit::Notifier(kit::DocumentRulerUnitChangedNotifier, hit(fine)));
    // The exception does not come out of notify: it ends up as one entry in the host's error log.
    s.host.notify(kit::DocumentClosedNotifier);
    ASSERT_EQ(s.app().errors().size(), 1u);
    // The entry holds both the exception's text and the message that was being handled, written as
    // caller and selector.
    EXPECT_NE(s.app().errors()[0].find("boom in a callback"), std::string::npos);
    EXPECT_NE(s.app().errors()[0].find("Notifier/Notify"), std::string::npos);
    s.host.notify(kit::DocumentRulerUnitChangedNotifier);
    EXPECT_EQ(fine.calls, 1);
}

TEST(KitEntryPoint, AFailingShutDownCallbackStillLeavesTheRegistriesEmpty) {
    Counter failing;
    Started s;
    kit_test::kitPlugin()->setShutdownCallback(__Callback<Counter>(&failing, &Counter::fail));
    // Stopped by hand because the checks below need the host object after the stop; the destructor
    // then sees it is not running and leaves it alone.
    s.host.stop();
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(s.app().pluginRegistrationCount(), 0u);
    EXPECT_EQ(kit_test::kitPlugin(), nullptr);
    EXPECT_EQ(s.app().errors().size(), 1u);
    // The plug-in's own shut-down did not run, so its suites stay acquired:
    // the host can tell.
    EXPECT_GT(s.app().suites().outstanding(), 0);
}

TEST(KitEntryPoint, MessagesBeforeStartUpOrOfUnknownKindAreNotHandled) {
    // A bare host instead of Started, so that a message can be sent before start-up.
    sim::Host host;
    kit::internal::HostMessage m;
    EXPECT_EQ(host.application().send("Menu", "Update", m), kit::internal::Unhandled);
    host.start();
    EXPECT_EQ(host.application().send("Nonsense", "Go", m), kit::internal::Unhandled);
    // A message with null names is answered as unhandled too, and nothing is logged as an error.
    EXPECT_EQ(host.application().send(nullptr, nullptr, m), kit::internal::Unhandled);
    EXPECT_TRUE(host.application().errors().empty());
}

// --- menus ---

TEST(KitMenus, ItemsRunTheirCallbackWhileEnabledAndLeaveWithDestroy) {
    Counter c;
    Started s;
    kit::MenuGroup group(kit::ToolPalettesMenuGroup, "Tests");
    kit::MenuItem item(group, "Count", hit(c));
    // An item made from a group alone, with neither text nor callback, is a separator.
    kit::MenuItem separator(group);
    EXPECT_EQ(group.title(), "Tests");
    EXPECT_TRUE(s.host.chooseMenu("Tests", "Count"));
    EXPECT_EQ(c.calls, 1);

    item.setEnabled(false);
    EXPECT_FALSE(s.host.menuItemEnabled("Tests", "Count"));
    // Choosing a disabled item reports false and does not run the callback, so the count stays at
    // 1 until the renamed item is chosen below.
    EXPECT_FALSE(s.host.chooseMenu("Tests", "Count"));
    item.setEnabled(true);
    item.setChecked(true);
    EXPECT_TRUE(s.host.menuItemChecked("Tests", "Count"));
    // The host finds items by their current text, so from here on the item answers to the new
    // title.
    item.setText("Count Again");
    EXPECT_TRUE(s.host.chooseMenu("Tests", "Count Again"));
    EXPECT_EQ(c.calls, 2);

    // The copy stands for the same host item and not a second one, so destroying the original
    // leaves the copy stale.
    kit::MenuItem copy = item;
    item.destroy();
    EXPECT_FALSE(s.host.chooseMenu("Tests", "Count Again"));
    copy.setEnabled(true);  // a stale handle does nothing
    copy.destroy();
    // The host answers 0 when it has no such item.
    EXPECT_EQ(s.app().findMenuItem("Tests", "Count Again"), 0);
}

// An item kept after its host has gone answers like an empty one.
TEST(KitMenus, AnItemThatOutlivesItsHostDoesNothing) {
    Counter c;
    // Declared outside the block so that both handles are still there once the host is destroyed.
    kit::MenuGroup group;
    kit::MenuItem item;
    {
        sim::Host host;
        group = kit::MenuGroup(kit::ToolPalettesMenuGroup, "Tests");
        item = kit::MenuItem(group, "Count", hit(c));
        ASSERT_FALSE(item.isEmpty());
    }
    item.setEnabled(false);
    item.setChecked(true);
    item.setText("Gone");
    EXPECT_EQ(c.calls, 0);
    item.destroy();
    group.destroy();
    EXPECT_TRUE(item.isEmpty());
}

TEST(KitMenus, AGroupFoundByIndexIsTheHostsAndIsNotRemovedByThePlugIn) {
    Started s;
    // The group is registered by the host itself, so the plug-in can find it and hold a handle to
    // it but does not own it.
    const std::int64_t id = s.app().addHostMenuGroup(kit::AboutMenuGroup, "Host Group");
    kit::MenuGroup found;
    for (std::int32_t i = 0; i < kit::HostApp::menuGroupCount(); ++i)
        if (kit::HostApp::menuGroupAtIndex(i).title() == "Host Group")
            found = kit::HostApp::menuGroupAtIndex(i);
    ASSERT_EQ(found.hostId(), id);
    // Empties the handle and nothing else; the host's entry stays, both now and after the plug-in
    // has stopped.
    found.destroy();
    EXPECT_TRUE(found.isEmpty());
    EXPECT_NE(s.app().entry(id), nullptr);
    s.host.stop();
    EXPECT_NE(s.app().entry(id), nullptr);
}

// --- alerts, application preferences, files ---

TEST(KitAlerts, AreLoggedAndQuestionsTakeTheScriptedAnswers) {
    sim::Host host;
    // One answer is queued, so the first question uses it up and the second falls back to
    // NoChoice.
    host.application().answerNextQuestion(kit::alerts::YesChoice);
    EXPECT_EQ(kit::alerts::question("First?"), kit::alerts::YesChoice);
    EXPECT_EQ(kit::alerts::question("Second?"), kit::alerts::NoChoice);
    kit::alerts::error("Oh oh");
    const auto& log = host.application().alerts();
    // The log keeps the order of the calls, questions and errors together: two questions, then the
    // error at index 2.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "First?");
    EXPECT_EQ(log[0].answer, kit::alerts::YesChoice);
    EXPECT_EQ(log[2].kind, sim::AlertKind::error);
}

TEST(KitAppPrefs, AMissingOrOtherTypedKeyLeavesTheValueAlone) {
    sim::Host host;
    kit::appPrefs::putInteger("Qz", "baseT", 12);
    std::int32_t i = 0;
    double r = -1.0;
    EXPECT_TRUE(kit::appPrefs::getInteger("Qz", "baseT", i));
    EXPECT_EQ(i, 12);
    // The key exists but holds an integer; reading it as a real fails instead of converting 12 to
    // 12.0.
    EXPECT_FALSE(kit::appPrefs::getReal("Qz", "baseT", r));
    EXPECT_EQ(r, -1.0);
    EXPECT_FALSE(kit::appPrefs::getReal("Qz", "HelpColorR", r));
    EXPECT_EQ(r, -1.0);
}

TEST(KitAppPrefs, KeptInAFileBetweenRunsAndADamagedFileLoadsNothing) {
    std::string path;
    {
        sim::Host host;
        auto& app = host.application();
        path = kit::files::hostFolderPath(kit::files::DocumentsFolder) + "app-prefs.json";
        // Several hosts are alive at once in this block, so values are written and read through
        // each host's own application and not through the kit.
        app.putInteger("QzOrvane-16", "launchedThisVersion", 1);
        app.putReal("Qz", "HelpColorG", 0.5);
        ASSERT_TRUE(app.saveAppPrefs(path));

        sim::Host again;
        ASSERT_TRUE(again.application().loadAppPrefs(path));
        std::int32_t launched = 0;
        double green = 0.0;
        EXPECT_TRUE(again.application().getInteger("QzOrvane-16", "launchedThisVersion", launched));
        EXPECT_EQ(launched, 1);
        EXPECT_TRUE(again.application().getReal("Qz", "HelpColorG", green));
        EXPECT_EQ(green, 0.5);

        // A value beyond the integers the host keeps is left out, however
        // large, and the file is not used whole.
        std::FILE* f = std::fopen(path.c_str(), "w");
        // The number is 2^64 - 1, the largest unsigned 64-bit value; forced into a signed integer
        // of that size it would become -1.
        std::fputs("[{\"prefix\": \"QzOrvane-16\", \"key\": \"launchedThisVersion\", "
                   "\"integer\": 18446744073709551615}]", f);
        std::fclose(f);
        sim::Host huge;
        EXPECT_FALSE(huge.application().loadAppPrefs(path));
        EXPECT_FALSE(huge.application().hasAppPref("QzOrvane-16", "launchedThisVersion"));

        f = std::fopen(path.c_str(), "w");
        // The text breaks off where a value should follow, as in a file whose writing was cut
        // short.
        std::fputs("[{\"prefix\": \"Qz\", \"key\": ", f);
        std::fclose(f);
        sim::Host damaged;
        EXPECT_FALSE(damaged.application().loadAppPrefs(path));
        EXPECT_FALSE(damaged.application().hasAppPref("QzOrvane-16", "launchedThisVersion"));
    }
}

TEST(KitFiles, SpecialFoldersAreMadeForTheUserAloneInsideThePreferencesFolder) {
    sim::Host host;
    const std::string root = host.application().preferencesFolder();
    ASSERT_FALSE(root.empty());
    // Without leave to create it, a folder that does not exist yet gives an empty path, and
    // nothing is made.
    EXPECT_EQ(kit::files::specialFolderPath("Kelbrun", false), "");
    const std::string made = kit::files::specialFolderPath("Kelbrun", true);
    EXPECT_EQ(made, root + "Kelbrun/");
    std::uint32_t mode = 0;
    ASSERT_TRUE(kit::files::getFilePermissions(made, mode));
    // The mask keeps the permission bits alone; 0700 lets the owner read, write and enter, and
    // gives group and others nothing.
    EXPECT_EQ(mode & 0777u, 0700u);
    EXPECT_EQ(kit::files::specialFolderPath("Kelbrun", false), made);

    // A folder that cannot be made (a file has its name) gives "".
    std::FILE* f = std::fopen((root + "Other").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(kit::files::specialFolderPath("Other", true), "");
}

// A small file written whole, and read back (at most 64 bytes).
void write(const std::string& path, const std::string& text) {
    // Opening for writing empties a file that already has this name. A failed open ends this
    // helper but not the test that called it.
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

std::string read(const std::string& path) {
    std::string text(64, '\0');
    std::FILE* f = std::fopen(path.c_str(), "r");
    // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
    if (!f) return std::string("(missing)");
    // Cut down to the bytes actually read: "copy 1" leaves 6 of the 64.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

// The trash takes every move, each under a name of its own, as a desktop's
// does; nothing already in it is written over.
TEST(KitFiles, MoveToTrashPicksAFreeNameAndMoveToFolderNeverOverwrites) {
    sim::Host host;
    const std::string docs = kit::files::hostFolderPath(kit::files::DocumentsFolder);
    const std::string trash = kit::files::hostFolderPath(kit::files::TrashFolder);
    ASSERT_FALSE(docs.empty());
    ASSERT_FALSE(trash.empty());
    // The rows run in order against one trash, so repeated names meet what earlier rows left
    // there. The number goes before the extension, as in "Orvane 2.plugin", or at the end where
    // there is none, as in "notes 2".
    const struct {
        const char* name;
        const char* trashedAs;
    } moves[] = {
        {"Orvane.plugin", "Orvane.plugin"},
        {"Orvane.plugin", "Orvane 2.plugin"},
        {"Orvane.plugin", "Orvane 3.plugin"},
        {"Orvane - read me.pdf", "Orvane - read me.pdf"},
        {"Orvane - read me.pdf", "Orvane - read me 2.pdf"},
        {"notes", "notes"},
        {"notes", "notes 2"},
    };
    // Gives each file its own text, "copy 1" to "copy 7", so a file that was written over would
    // show.
    int made = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.trashedAs);
        const std::string text = "copy " + std::to_string(++made);
        write(docs + m.name, text);
        EXPECT_TRUE(kit::files::moveToTrash(docs + m.name));
        EXPECT_FALSE(kit::files::fileExists(docs + m.name));
        EXPECT_EQ(read(trash + m.trashedAs), text);
    }
    EXPECT_EQ(read(trash + "Orvane.plugin"), "copy 1");

    // A folder keeps its name whole, and a trash that is gone takes nothing.
    ASSERT_TRUE(kit::files::makeDirectory(docs + "Orvane16-27Mac", 0755));
    // The name is taken in the trash beforehand, so the folder has to arrive with a 2 added. Its
    // path is given with a trailing slash, which must not end up in the name.
    ASSERT_TRUE(kit::files::makeDirectory(trash + "Orvane16-27Mac", 0755));
    EXPECT_TRUE(kit::files::moveToTrash(docs + "Orvane16-27Mac/"));
    EXPECT_TRUE(kit::files::fileExists(trash + "Orvane16-27Mac 2"));
    // Points the trash at a folder that was not made. The move has to fail and leave the file
    // where it was.
    host.application().setHostFolder(kit::files::TrashFolder, docs + "no trash here");
    write(docs + "kept.txt", "kept");
    EXPECT_FALSE(kit::files::moveToTrash(docs + "kept.txt"));
    EXPECT_EQ(read(docs + "kept.txt"), "kept");

    // A move into another folder never takes a name that is there.
    write(docs + "old.txt", "new");
    write(trash + "old.txt", "old");
    // The variable trash still names the first trash folder, used here as a plain destination. The
    // taken name makes the move fail, and both files keep their text.
    EXPECT_FALSE(kit::files::moveToFolder(docs + "old.txt", trash));
    EXPECT_EQ(read(trash + "old.txt"), "old");
    EXPECT_EQ(read(docs + "old.txt"), "new");
}

// Two names traded in one step on the disk, with and without a host behind
// the kit; a name that is not there trades nothing, and a host without the
// exchange says so rather than moving anything.
TEST(KitFiles, AnExchangeTradesTwoNamesOrMovesNothing) {
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        // Made afresh in each round, so the host of the first round is gone before the second one
        // runs without any.
        std::optional<sim::Host> host;
        if (withHost) host.emplace();
        // mkdtemp writes the name it chose over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/orvane-exchange-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::string folder = std::string(pattern) + "/";
        write(folder + "a", "first");
        write(folder + "b", "second");
        EXPECT_EQ(kit::files::exchangePaths(folder + "a", folder + "b"), kit::files::Exchange::done);
        EXPECT_EQ(read(folder + "a"), "second");
        EXPECT_EQ(read(folder + "b"), "first");
        // One of the two names does not exist, so nothing is traded and a still reads "second"
        // below.
        EXPECT_EQ(kit::files::exchangePaths(folder + "a", folder + "none"), kit::files::Exchange::failed);
        EXPECT_EQ(kit::files::exchangePaths(folder + "a", ""), kit::files::Exchange::failed);
        EXPECT_EQ(read(folder + "a"), "second");
        if (withHost) {
            // With the exchange switched off, the answer is unsupported and not failed, so a
            // caller can tell a missing ability from a trade that went wrong.
            host->application().offerExchanges(false);
            EXPECT_EQ(kit::files::exchangePaths(folder + "a", folder + "b"), kit::files::Exchange::unsupported);
            EXPECT_EQ(read(folder + "a"), "second");
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
