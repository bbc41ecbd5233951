// The kit's web request against a real local HTTPS server: what succeeds,
// what fails with its error text, and that callbacks come only when the
// host gives the kit time.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <memory>
#include <string>

#include "kit/internet_get.h"
#include "host/application.h"
#include "host/host.h"
#include "tests/prefs/web/served_test.h"

namespace {

using kit::InternetGET;

// Drives the kit's GET request against a test HTTPS server and records how each request ends. A
// fixture holds the host, and an Outcome that owns the request and is also the target of its two
// callbacks. A request is built, then started, and the host is then pumped so that its callbacks
// can run. They count the ending and copy the body or the error text, which the tests then check.
// The last tests cover addresses refused at the start and a request destroyed while it runs.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string body;
    std::string error;
    std::unique_ptr<InternetGET> request;
    void onSuccess() {
        ++successes;
        body = request->response();
    }
    void onFailure() {
        ++failures;
        error = request->error();
    }
};

class WebRequest : public orv::test::ServedTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line already uses the server.
        ServedTest::SetUp();
        host.application().setCertificateAuthorityFile(server->caFile());
    }
    // Starts a GET of `url`, pumps until it ends (bounded) and returns what
    // came back.
    Outcome& fetch(const std::string& url, std::size_t cap = InternetGET::defaultMaxBytes) {
        // The callbacks hold the address of the fixture's member, so it stays good when a test
        // assigns a fresh Outcome to it between fetches.
        outcome.request = std::make_unique<InternetGET>(url, kit::__Callback<Outcome>(&outcome, &Outcome::onSuccess),
                                                        kit::__Callback<Outcome>(&outcome, &Outcome::onFailure));
        outcome.request->setMaxBytes(cap);
        // Kept because a refused request calls nothing back: the counters alone would not tell a
        // refusal from a request still running.
        started = outcome.request->start();
        host.pumpRequests(15000);
        return outcome;
    }

    // Declared before the outcome and so destroyed after it: a request the outcome still owns goes
    // away while the host exists.
    sim::Host host;
    Outcome outcome;
    bool started = false;
};

TEST_F(WebRequest, AnAnswerArrivesOnlyWhenTheHostPumps) {
    server->put("/v.txt", "16.224");
    outcome.request = std::make_unique<InternetGET>(server->url("/v.txt"),
                                                    kit::__Callback<Outcome>(&outcome, &Outcome::onSuccess),
                                                    kit::__Callback<Outcome>(&outcome, &Outcome::onFailure));
    ASSERT_TRUE(outcome.request->start());
    // A second start of a request already running is turned down.
    EXPECT_FALSE(outcome.request->start());
    // Leaves the local server time to answer, so the zero below shows that the callback waits for
    // the pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(host.pumpRequests(15000), 1);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.body, "16.224");
    // The success was handed over once; a further pump finds nothing left.
    EXPECT_EQ(host.pumpRequests(100), 0);
}

TEST_F(WebRequest, ARedirectWithinHttpsIsFollowed) {
    server->put("/r.txt", "body");
    EXPECT_EQ(fetch(server->url("/redirect/r.txt")).body, "body");
}

struct FailureCase {
    const char* name;
    std::string path;
    bool byAddress;
    bool otherAuthority;
    const char* errorHolds;
};

TEST_F(WebRequest, EachFaultIsAFailureWithItsErrorText) {
    server->put("/big.txt", std::string(2048, '7'));
    server->put("/ok.txt", "fine");
    const FailureCase cases[] = {
        {"missing page", "/nothing-here", false, false, "404"},
        {"untrusted certificate", "/ok.txt", false, true, ""},
        {"wrong host name", "/ok.txt", true, false, ""},
        {"redirect to http", "/to-http/ok.txt", false, false, ""},
        {"endless redirects", "/loop/x", false, false, ""},
        {"body over the cap", "/big.txt", false, false, "larger than 1024"},
        {"connection closed early", "/close-early/x", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, or the other authority of the second case would still apply to
        // the third.
        host.application().setCertificateAuthorityFile(c.otherAuthority ? server->otherCaFile() : server->caFile());
        outcome = Outcome();
        fetch(server->url(c.path, c.byAddress));
        // These faults show up only after a successful start, unlike the addresses refused further
        // down.
        EXPECT_TRUE(started);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_NE(outcome.error.find(c.errorHolds), std::string::npos) << outcome.error;
        EXPECT_TRUE(outcome.body.empty());
    }
}

TEST_F(WebRequest, ASlowServerRunsIntoTheTimeLimit) {
    host.application().setRequestTimeLimitMs(1000);
    const auto begun = std::chrono::steady_clock::now();
    fetch(server->url("/slow/x"));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
}

TEST_F(WebRequest, AnAddressThatIsNotHttpsIsRefusedUnsent) {
    // Taken before the loop, so that an equal count at the end shows no request reached the
    // server.
    const std::size_t asked = server->requests().size();
    for (const std::string& url : {"http" + server->url("/x").substr(5), std::string("ftp://localhost/x"), std::string(""),
                                  std::string("https://"), std::string("https://a b/")}) {
        SCOPED_TRACE(url);
        outcome = Outcome();
        fetch(url);
        EXPECT_FALSE(outcome.request->valid());
        EXPECT_FALSE(started);
        EXPECT_EQ(outcome.successes + outcome.failures, 0);
    }
    EXPECT_EQ(server->requests().size(), asked);
}

TEST_F(WebRequest, ARequestReleasedWhileRunningCallsNothingBack) {
    host.application().setRequestTimeLimitMs(0);
    outcome.request = std::make_unique<InternetGET>(server->url("/slow/y"),
                                                    kit::__Callback<Outcome>(&outcome, &Outcome::onSuccess),
                                                    kit::__Callback<Outcome>(&outcome, &Outcome::onFailure));
    ASSERT_TRUE(outcome.request->start());
    const auto begun = std::chrono::steady_clock::now();
    outcome.request.reset();
    // The release must not wait for the slow answer.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    // Gives a callback left behind the chance to run, so the zero counters below mean something.
    EXPECT_EQ(host.pumpRequests(200), 0);
    EXPECT_EQ(host.application().requestsRunning(), 0);
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
}

}  // namespace
