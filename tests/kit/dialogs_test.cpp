// The kit's dialogs and widgets as the host shows them: kit buttons dismiss
// and then call back, the plug-in's own buttons only take their key, code
// never fires a callback, and the host's modal loop always comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/modal_dialog.h"
#include "kit/widget.h"
#include "host/dialogs.h"
#include "host/host.h"

namespace {

using kit::__Callback;
using kit::Point;
using sim::ModalResponse;

// Callbacks that note what ran and whether the dialog was still showing.
struct Calls {
    kit::ModalDialog* dialog = nullptr;
    std::vector<std::string> log;
    void note(const char* what) { log.push_back(std::string(what) + (dialog->showing() ? " (open)" : " (closed)")); }
    void ok() { note("ok"); }
    void cancel() { note("cancel"); }
    void stay() { note("stay"); }
    void close() {
        note("close");
        dialog->dismiss();
    }
    void changed() { note("changed"); }
    void chosen() { note("chosen"); }
    void clicked() { note("clicked"); }
};

class Dialogs : public ::testing::Test {
protected:
    Dialogs() {
        host.start();
        calls.dialog = &dialog;
        dialog = kit::ModalDialog("Test", kit::Size(200, 100),
                                        kit::ButtonOptions(true, cb(&Calls::ok)),
                                        kit::ButtonOptions(true, cb(&Calls::cancel)));
        kit::Label name(Point(6, 6), "Amount:", 60);
        field = kit::TextField(Point(70, 6), "1", 40);
        name.setLinkedField(field);
        field.setValueChangedCallback(cb(&Calls::changed));
        dialog.addWidget(name);
        dialog.addWidget(field);
        kit::RadioButtonGroup group;  // goes at the end of the constructor
        for (const char* title : {"A", "B"}) {
            radios.emplace_back(Point(6, 30), title, 40);
            radios.back().setValueChangedCallback(cb(&Calls::chosen));
            dialog.addWidget(radios.back());
            group.addRadioButton(radios.back());
        }
        radios[0].setChosen(true);
        box = kit::Checkbox(Point(6, 54), "Copy", 60);
        box.setClickCallback(cb(&Calls::clicked));
        dialog.addWidget(box);
        // A dialog with buttons of its own only.
        plain = kit::ModalDialog("Plain", kit::Size(140, 30));
        kit::Button stay(Point(6, 6), "Stay", 60);
        stay.setClickCallback(cb(&Calls::stay));
        stay.setKeyEquivalent(kit::CancelKeyEquivalent);
        plain.addWidget(stay);
        kit::Button close(Point(70, 6), "Close", 60);
        close.setClickCallback(cb(&Calls::close));
        plain.addWidget(close);
    }
    ~Dialogs() override {
        dialog.destroy();
        plain.destroy();
    }

    __Callback<Calls> cb(void (Calls::*m)()) { return __Callback<Calls>(&calls, m); }
    const std::string& outcome() const { return host.modalShowings().back().outcome; }

    sim::Host host;
    Calls calls;
    kit::ModalDialog dialog;
    kit::TextField field;
    std::vector<kit::RadioButton> radios;
    kit::Checkbox box;
    kit::ModalDialog plain;
};

TEST_F(Dialogs, KitButtonsDismissThenCallBack) {
    struct Case {
        ModalResponse answer;
        std::string ran;
    };
    const Case cases[] = {
        {ModalResponse().ok(), "ok (closed)"},
        {ModalResponse().cancel(), "cancel (closed)"},
        {ModalResponse().key('\r'), "ok (closed)"},
        {ModalResponse().button("OK"), "ok (closed)"},
    };
    for (const Case& c : cases) {
        calls.log.clear();
        host.onModal("Test", c.answer);
        dialog.show();
        EXPECT_EQ(calls.log, std::vector<std::string>{c.ran});
        EXPECT_FALSE(dialog.showing());
        EXPECT_EQ(outcome(), "answered");
    }
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(Dialogs, OwnButtonsOnlyTakeTheirKey) {
    // The cancel key runs "Stay", which does not close: the host gives up
    // on the dialog, logs it, cancels it (with "Stay" again, its cancel
    // key's button) and show() comes back.
    calls.dialog = &plain;
    host.onModal("Plain", ModalResponse().cancelKey());
    plain.show();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"stay (open)", "stay (open)"}));
    EXPECT_FALSE(plain.showing());
    EXPECT_EQ(outcome(), "the dialog \"Plain\" was left open by its answer");
    ASSERT_EQ(host.errors().size(), 1u);

    // A button that dismisses itself ends the showing.
    calls.log.clear();
    host.onModal("Plain", ModalResponse().button("Close"));
    plain.show();
    EXPECT_EQ(calls.log, std::vector<std::string>{"close (open)"});
    EXPECT_EQ(outcome(), "answered");
    // Return finds no default button and does nothing.
    calls.log.clear();
    host.onModal("Plain", ModalResponse().key('\r').button("Close"));
    plain.show();
    EXPECT_EQ(calls.log, std::vector<std::string>{"close (open)"});
    EXPECT_EQ(outcome(), "answered");
    // Unanswered, it is cancelled through its cancel-key button.
    calls.log.clear();
    plain.show();
    EXPECT_EQ(calls.log, std::vector<std::string>{"stay (open)"});
    EXPECT_EQ(outcome(), "cancelled: no answer");
}

TEST_F(Dialogs, CodeNeverFiresCallbacks) {
    field.setText("5");
    radios[1].setChosen(true);
    box.setChecked(true);
    box.setState(-1);
    EXPECT_TRUE(calls.log.empty());
    const sim::WidgetSpec* f = host.dialogs().widget("Test", "Amount:");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text, "5");
    EXPECT_EQ(host.dialogs().widget("Test", "Copy")->state, -1);
}

TEST_F(Dialogs, UserActsRunEachCallbackOnce) {
    host.onModal("Test",
                 ModalResponse().field("Amount:", "7").radio("B").radio("B").check("Copy", true).check("Copy", true).ok());
    dialog.show();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"changed (open)", "chosen (open)", "clicked (open)", "ok (closed)"}));
    EXPECT_EQ(field.text(), "7");
    // The group's handle went with the constructor; the grouping stayed.
    EXPECT_FALSE(radios[0].chosen());
    EXPECT_TRUE(radios[1].chosen());
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(host.dialogs().widget("Test", "A")->state, 0);
}

TEST_F(Dialogs, UnansweredDialogIsCancelledAndLogged) {
    dialog.show();
    EXPECT_EQ(calls.log, std::vector<std::string>{"cancel (closed)"});
    EXPECT_EQ(outcome(), "cancelled: no answer");
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(Dialogs, AnswersGoToTheirTitleOrToTheNextDialog) {
    host.onModal("Other", ModalResponse().ok());
    host.onNextModal(ModalResponse().cancel());
    dialog.show();  // "Other" waits; the next-modal answer takes this one
    EXPECT_EQ(calls.log, std::vector<std::string>{"cancel (closed)"});
    EXPECT_EQ(host.dialogs().pendingResponses(), 1u);
}

// An answer that names what the dialog lacks is refused before any of its
// acts, and one that leaves the dialog open is refused after them: either
// way the problem is logged with what the dialog has and the dialog is
// cancelled, never closed as if answered.
TEST_F(Dialogs, WrongAnswerIsLoggedAndCancelsTheDialog) {
    struct Case {
        ModalResponse answer;
        std::string problem;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {ModalResponse().field("Nothing:", "1").ok(),
         "there is no field \"Nothing:\" in the dialog \"Test\" (its fields: \"Amount:\")", {"cancel (closed)"}},
        {ModalResponse().field("Amount:", "3").radio("C").ok(),
         "there is no radio button \"C\" in the dialog \"Test\" (its radio buttons: \"A\", \"B\")",
         {"cancel (closed)"}},
        {ModalResponse().check("Copies", true).ok(),
         "there is no checkbox \"Copies\" in the dialog \"Test\" (its checkboxes: \"Copy\")", {"cancel (closed)"}},
        {ModalResponse().ok().ok(), "the dialog \"Test\" closed before the rest of its answer", {"ok (closed)"}},
        {ModalResponse().key('R'), "the dialog \"Test\" was left open by its answer", {"cancel (closed)"}},
    };
    for (const Case& c : cases) {
        calls.log.clear();
        host.onModal("Test", c.answer);
        dialog.show();
        EXPECT_FALSE(dialog.showing());
        EXPECT_EQ(outcome(), c.problem);
        EXPECT_EQ(calls.log, c.ran) << c.problem;
        EXPECT_EQ(field.text(), "1") << "nothing of a refused answer is typed";
    }
    EXPECT_EQ(host.errors().size(), std::size(cases));
}

// An answer waiting for a title no dialog has was meant for the dialog that
// shows unanswered: it is the problem, told with where it came from; one
// waiting for a dialog that exists waits on.
TEST_F(Dialogs, AnAnswerForATitleNoDialogHasIsTheProblemWhenAnotherShows) {
    host.onModal("Plain", ModalResponse().button("Close"));
    host.onModal("Tset", ModalResponse().ok().from(12));
    dialog.show();
    EXPECT_EQ(calls.log, std::vector<std::string>{"cancel (closed)"});
    EXPECT_EQ(outcome(), "cancelled: no answer");
    ASSERT_EQ(host.dialogs().problems().size(), 1u);
    EXPECT_EQ(host.dialogs().problems()[0].text,
              "no dialog \"Tset\" showed for this answer; the dialog \"Test\" that showed (its fields: \"Amount:\") was "
              "cancelled");
    EXPECT_EQ(host.dialogs().problems()[0].source, 12);
    ASSERT_EQ(host.dialogs().waitingResponses().size(), 1u);
    EXPECT_EQ(host.dialogs().waitingResponses()[0].title, "Plain");
    EXPECT_EQ(host.errors().size(), 1u);
}

TEST_F(Dialogs, DestroyRemovesTheHostRecord) {
    ASSERT_NE(host.dialogs().find("Test"), nullptr);
    dialog.destroy();
    EXPECT_EQ(host.dialogs().find("Test"), nullptr);
    dialog.show();  // an empty handle shows nothing
    EXPECT_TRUE(host.modalShowings().empty());
}

}  // namespace
