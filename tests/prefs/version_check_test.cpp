// The version check against a local HTTPS server standing in for the
// maker's service: each answer, automatic or asked for, and what it shows
// and does to the schedule; the update dialog's days field and checkbox.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "kit/date.h"
#include "prefs/prefs.h"
#include "tests/prefs/web/served_test.h"
#include "tests/prefs/web/update_run.h"

namespace {

using orv::test::TempFolder;
using orv::test::UpdateRun;

// The maker's host name and the support address in these texts come from keys UpdateRun writes
// into the preference file. The stored web site carries a scheme and a port, yet the expected text
// shows just "localhost".
const std::string failedCheck =
    "Software update check for Orvane plugin failed. Please check localhost web site for a product update, then "
    "contact help@example.org if this problem persists.";
const std::string upToDate = "Your Orvane plugin is up to date.";
const std::string notListed = "The plugin Orvane is not currently listed. Please contact help@example.org.";
const std::string notSupported = "This version of Orvane is not currently supported.";

// Fixture for the whole suite. The server, and with it the request log, is shared by the tests, so
// they compare counts taken before and after. Each UpdateRun writes the preference file afresh, so
// a run starts from a check that is due unless its settings say otherwise.
class VersionCheck : public orv::test::ServedTest {
protected:
    // A run whose first command (choosing the Orv tool) finds a check due.
    static void automatic(UpdateRun& run) { run.host.selectTool("OrvTool"); }
    // "Check for updates" in the about box.
    static void manual(UpdateRun& run) {
        // The answer has to be registered before the menu command, because choosing the command
        // opens the about box. A failing ASSERT here leaves this helper but does not end the
        // calling test.
        run.host.onModal("About Orvane", sim::ModalResponse().button("Check for updates"));
        ASSERT_TRUE(run.host.chooseMenu("About Kelbrun Plugins", "Orvane..."));
    }

    TempFolder root;
};

// One served body, how the check was started, and what must be shown. An empty list means nothing
// of that kind may appear.
struct AnswerCase {
    std::string body;
    bool manual;
    std::vector<std::string> dialogs;  // messages of the update dialog
    std::vector<std::string> alerts;
};

// The same body can mean different things by how the check began. "16.224" is offered both ways,
// and "16.223" is worth a dialog only when asked for. "0" is an alert automatically but the
// up-to-date dialog manually, and "-1" is an alert both ways. A body that is not wholly a plain
// decimal number is silent automatically and a failure manually: surrounding blanks pass, while
// trailing markup, "nan" and "1e3" do not.
TEST_F(VersionCheck, EachAnswerShowsWhatItMeansAndOnlyTheDialogMovesTheSchedule) {
    const std::string newer = "Orvane update available: 16.224";
    const AnswerCase cases[] = {
        {"16.224", false, {newer}, {}},
        {"16.224", true, {newer}, {}},
        {" 16.224\n", false, {newer}, {}},
        {"16.223", false, {}, {}},
        {"16.223", true, {upToDate}, {}},
        {"10", false, {}, {}},
        {"10", true, {upToDate}, {}},
        {"0", false, {}, {notListed}},
        {"0", true, {upToDate}, {}},
        {"-1", false, {}, {notSupported}},
        {"-1", true, {}, {notSupported}},
        {"", false, {}, {}},
        {"", true, {}, {failedCheck}},
        {"abc", false, {}, {}},
        {"abc", true, {}, {failedCheck}},
        {"16.224<html>", false, {}, {}},
        {"16.224<html>", true, {}, {failedCheck}},
        {"nan", true, {}, {failedCheck}},
        {"1e3", true, {}, {failedCheck}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.manual ? "manual, body \"" : "automatic, body \"") + c.body + "\"");
        server->put("/check/currentversion.php", c.body);
        UpdateRun run(root, *server);
        ASSERT_TRUE(run.started);
        c.manual ? manual(run) : automatic(run);
        // The answer arrives while requests are pumped, so dialogs, alerts and the stored date can
        // be checked only after this.
        run.host.pumpRequests(15000);
        EXPECT_EQ(run.updateDialogs(), c.dialogs);
        EXPECT_EQ(run.alerts(), c.alerts);
        // A showing is answered "Not Now" (nobody answers it), which moves
        // the due date to today plus 30 days.
        EXPECT_EQ(run.file()["vCheckDue"], c.dialogs.empty() ? "2025-12-31" : "2026-01-31");
        EXPECT_TRUE(run.host.errors().empty());
    }
}

// Two halves: a due check sends one request however many tools are chosen afterwards, and a check
// that is switched off or due tomorrow sends none.
TEST_F(VersionCheck, TheServiceIsAskedOnceAtTheFirstCommandOfARunAndNotWhenTurnedOff) {
    server->put("/check/currentversion.php", "16.223");
    {
        // The log also holds the requests of earlier tests, so what counts is the growth from
        // here.
        const std::size_t before = server->requests().size();
        UpdateRun run(root, *server);
        run.host.selectTool("OrvTool");
        run.host.pumpRequests(15000);
        run.host.selectTool("OrvScaleTool");
        run.host.selectTool("OrvTool");
        run.host.pumpRequests(500);
        const auto asked = server->requests();
        // Fatal on purpose, since the next line reads the last entry. That entry keeps the query
        // string, although the body was put under the bare path.
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back(), "/check/currentversion.php?p=ORVN");
    }
    for (const auto& settings : {nlohmann::json{{"autoVCheck", false}}, nlohmann::json{{"vCheckDue", "2026-01-02"}}}) {
        SCOPED_TRACE(settings.dump());
        const std::size_t before = server->requests().size();
        UpdateRun run(root, *server, settings);
        run.host.selectTool("OrvTool");
        // A request that should not happen can only be waited out, so this pump is given a much
        // smaller limit than the ones that expect an answer.
        run.host.pumpRequests(500);
        EXPECT_EQ(server->requests().size(), before);
    }
}

// The due date must stay where it was in both cases, so a failed query leaves the check due for a
// later run.
TEST_F(VersionCheck, AFailedQueryIsToldOnlyWhenAskedForAndMovesNothing) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "manual" : "automatic");
        // Nothing is put below this path, so the query ends in an HTTP error instead of a version.
        UpdateRun run(root, *server, {{"versionService", server->url("/missing")}});
        asked ? manual(run) : automatic(run);
        run.host.pumpRequests(15000);
        const auto alerts = run.alerts();
        if (asked) {
            ASSERT_EQ(alerts.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the alert begins with this text. The reason follows it, here with the status
            // code.
            EXPECT_EQ(alerts[0].rfind("Unable to establish internet connection to check for Orvane plugin update: ", 0),
                      0u);
            EXPECT_NE(alerts[0].find("404"), std::string::npos);
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        EXPECT_EQ(run.file()["vCheckDue"], "2025-12-31");
    }
}

TEST_F(VersionCheck, AServiceAddressThatIsNotHttpsIsNeverAsked) {
    const std::size_t before = server->requests().size();
    // Dropping the first five characters removes "https" and leaves "://localhost" with the port.
    // Putting "http" in front gives the same server under the plain scheme, so the scheme is all
    // that differs.
    UpdateRun run(root, *server, {{"versionService", "http" + server->url("").substr(5)}});
    manual(run);
    run.host.pumpRequests(500);
    EXPECT_EQ(server->requests().size(), before);
    ASSERT_EQ(run.alerts().size(), 1u);
    EXPECT_NE(run.alerts()[0].find("not a secure (https) address"), std::string::npos);
}

// No request is pumped between the two commands, so the first query is still open when the second
// comes. For "16.223" an automatic check shows nothing, so the up-to-date dialog proves that the
// open query was turned into a manual one.
TEST_F(VersionCheck, AManualCheckWhileTheAutomaticOneRunsMarksItInsteadOfAskingAgain) {
    server->put("/check/currentversion.php", "16.223");
    const std::size_t before = server->requests().size();
    UpdateRun run(root, *server);
    automatic(run);
    manual(run);
    run.host.pumpRequests(15000);
    EXPECT_EQ(server->requests().size(), before + 1);
    EXPECT_EQ(run.updateDialogs(), std::vector<std::string>{upToDate});
}

// The text typed into the days field, the frequency then expected in the file, and whether the
// 30-day recommendation must appear.
struct DaysCase {
    const char* typed;
    double stored;
    bool recommendation;
};

TEST_F(VersionCheck, TheDaysFieldIsKeptBetweenOneAndHundredEightyDays) {
    server->put("/check/currentversion.php", "16.224");
    const std::string recommend = "Update checks to this version of Orvane are recommended at least every 30 days.";
    // "250" is cut to 180 and "0" raised to 1, while "-5" and "x5" leave the stored 30 in place.
    // The recommendation follows from the value kept being above 30, so "45" is stored as typed
    // but still brings the alert.
    const DaysCase cases[] = {
        {"14", 14, false}, {"250", 180, true}, {"0", 1, false}, {"-5", 30, false}, {"x5", 30, false}, {"45", 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UpdateRun run(root, *server);
        run.host.onModal("Update Orvane",
                         sim::ModalResponse().field("Check for updates every", c.typed).button("Not Now"));
        automatic(run);
        run.host.pumpRequests(15000);
        ASSERT_EQ(run.updateDialogs().size(), 1u);
        EXPECT_EQ(run.alerts(), c.recommendation ? std::vector<std::string>{recommend} : std::vector<std::string>{});
        const auto file = run.file();
        EXPECT_EQ(file["vCheckFreq"], c.stored);
        kit::Date due;
        ASSERT_TRUE(kit::Date::fromString(file["vCheckDue"], due));
        // The base is the run's own today, one day after the due date UpdateRun stores. The new
        // due date must use the corrected frequency, not the typed one: "250" gives today plus 180
        // days.
        kit::Date expected;
        kit::Date::fromString("2026-01-01", expected);
        EXPECT_EQ(due, expected + kit::Duration::days(static_cast<std::int64_t>(c.stored)));
    }
}

TEST_F(VersionCheck, TurningAutomaticChecksOffAsksFirstAndIsStoredByTheButton) {
    server->put("/check/currentversion.php", "16.224");
    UpdateRun run(root, *server);
    // The checkbox and the days field carry the same label; check() addresses the box and field()
    // the text.
    run.host.onModal("Update Orvane", sim::ModalResponse().check("Check for updates every", false).button("Not Now"));
    automatic(run);
    run.host.pumpRequests(15000);
    ASSERT_EQ(run.alerts().size(), 1u);
    // The test sets no answer for this question, and the change still goes through.
    EXPECT_EQ(run.alerts()[0].rfind("Are you sure you want to disable this?", 0), 0u);
    EXPECT_EQ(run.file()["autoVCheck"], false);
}

struct HandEditedCase {
    const char* name;
    sim::ModalResponse answer;  // to the update dialog
    nlohmann::json stored;      // the three keys in the file after the run
};

// Over keys a hand edit left of another type, the dialog shows the
// defaults; what the user changes in it is stored over them, and the due
// date the showing moves always is, so that the next run does not ask
// again. A setting the user left as shown keeps the hand edit.
TEST_F(VersionCheck, TheDialogsChangesReplaceHandEditedValuesOfTheWrongType) {
    server->put("/check/currentversion.php", "16.224");
    // All three have a type the plug-in does not expect, yet the automatic check must still show
    // the dialog. An unreadable due date therefore counts as due, and an unreadable switch as on.
    const nlohmann::json wrongTypes = {{"vCheckDue", 20251231}, {"vCheckFreq", "often"}, {"autoVCheck", "yes"}};
    // With 14 typed the date moves by 14 days. In the other two cases the dialog shows the default
    // of 30, so the date moves by 30 while "often" stays in the file.
    const HandEditedCase cases[] = {
        {"days typed", sim::ModalResponse().field("Check for updates every", "14").button("Not Now"),
         {{"vCheckDue", "2026-01-15"}, {"vCheckFreq", 14}, {"autoVCheck", "yes"}}},
        {"switched off", sim::ModalResponse().check("Check for updates every", false).button("Not Now"),
         {{"vCheckDue", "2026-01-31"}, {"vCheckFreq", "often"}, {"autoVCheck", false}}},
        {"nothing changed", sim::ModalResponse().button("Not Now"),
         {{"vCheckDue", "2026-01-31"}, {"vCheckFreq", "often"}, {"autoVCheck", "yes"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block so that it outlives the first run, whose host is stopped at
        // the closing brace before the next one starts.
        nlohmann::json after;
        {
            UpdateRun run(root, *server, wrongTypes);
            run.host.onModal("Update Orvane", c.answer);
            automatic(run);
            run.host.pumpRequests(15000);
            ASSERT_EQ(run.updateDialogs().size(), 1u);
            // Read while the host is still running, so the values must reach the file when the
            // dialog closes and not just at shutdown.
            after = run.file();
            for (const auto& [key, value] : c.stored.items()) EXPECT_EQ(after[key], value) << key;
        }
        // The next run, the same day, asks nothing.
        UpdateRun next(root, *server, after);
        automatic(next);
        next.host.pumpRequests(2000);
        EXPECT_TRUE(next.updateDialogs().empty());
        // In memory the kept hand edits act as the defaults: "yes" differs from false and means
        // on, and "often" is no number and means 30.
        EXPECT_EQ(gPrefs->autoCheck, after["autoVCheck"] != false);
        EXPECT_EQ(gPrefs->checkFrequency, after["vCheckFreq"].is_number() ? after["vCheckFreq"].get<int>() : 30);
    }
}

struct FocusCase {
    const char* name;
    bool autoCheck;            // as stored when the dialog shows
    std::vector<bool> clicks;  // the checkbox switched to each in turn
    bool focusAtShow;          // the days field holds the focus
    bool focusAtEnd;
};

// The days field holds the keyboard focus as the dialog opens with
// automatic checks on, and again once the box is switched back on.
TEST_F(VersionCheck, TheDaysFieldHoldsTheFocusWhenTheDialogShowsAndWhenTheBoxIsSwitchedBackOn) {
    server->put("/check/currentversion.php", "16.224");
    const FocusCase cases[] = {
        {"on", true, {}, true, true},
        {"off", false, {}, false, false},
        {"on, switched off", true, {false}, true, false},
        {"on, switched off and on again", true, {false, true}, true, true},
        {"off, switched on", false, {true}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check is started by hand below because, with automatic checks off, a tool command
        // would not bring up the dialog.
        UpdateRun run(root, *server, {{"autoVCheck", c.autoCheck}});
        sim::ModalResponse answer;
        // The switches are added to the answer in list order, so {false, true} turns the box off
        // and then on again.
        for (bool on : c.clicks) answer.check("Check for updates every", on);
        // Escape presses "Not Now" and leaves the focus where it is.
        run.host.onModal("Update Orvane", answer.cancelKey());
        run.host.onModal("About Orvane", sim::ModalResponse().button("Check for updates"));
        ASSERT_TRUE(run.host.chooseMenu("About Kelbrun Plugins", "Orvane..."));
        run.host.pumpRequests(15000);
        const auto& showings = run.host.modalShowings();
        // The about box is the first showing and the update dialog the second.
        ASSERT_EQ(showings.size(), 2u);
        const auto& shown = showings[1];
        ASSERT_EQ(shown.title, "Update Orvane");
        // The days field is found by its place among the widgets. Checking its kind makes a
        // changed layout fail here instead of comparing the focus with the wrong widget.
        ASSERT_EQ(shown.atShow[2].desc.kind, kit::TextFieldWidget);
        const std::int64_t days = shown.atShow[2].id;
        EXPECT_EQ(shown.focusAtShow == days, c.focusAtShow);
        EXPECT_EQ(shown.focusAtEnd == days, c.focusAtEnd);
        EXPECT_EQ(shown.outcome, "answered");
    }
}

}  // namespace

namespace {

// A stored number is limited to 1 to 180 and loses its fraction: 1e12 becomes 180, -4 becomes 1
// and 2.9 becomes 2. Unlike a typed "-5", a stored negative does not fall back to 30.
TEST_F(VersionCheck, AStoredFrequencyOutOfRangeIsBroughtIntoRangeBeforeItIsUsed) {
    server->put("/check/currentversion.php", "16.224");
    const struct {
        double stored;
        double used;
    } cases[] = {{1e12, 180}, {-4, 1}, {2.9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        UpdateRun run(root, *server, {{"vCheckFreq", c.stored}});
        automatic(run);
        run.host.pumpRequests(15000);
        const auto& showings = run.host.modalShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_EQ(showings[0].atShow[2].desc.text, std::to_string(static_cast<int>(c.used)));
        // The corrected number replaces the stored one although the user changed nothing, whereas
        // a value of the wrong type is kept.
        EXPECT_EQ(run.file()["vCheckFreq"], c.used);
    }
}

}  // namespace
