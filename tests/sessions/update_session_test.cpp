// orvane-host and the maker's web service: preference lines name a local
// HTTPS server before start-up, "trust" names its test authority, and
// "wait" lets the automatic check's answer arrive.

#include <gtest/gtest.h>

#include "tests/prefs/web/local_https.h"
#include "tests/sessions/host_run.h"

namespace {

TEST(UpdateSession, TheFirstCommandAsksTheServiceAndItsAnswerArrivesOnWait) {
    orv::test::LocalHttps server;
    ASSERT_TRUE(server.running());
    server.put("/check/currentversion.php", "0");
    orv::test::TempFolder home;
    const auto script = home.write("check.txt",
                                   "preference versionService " + server.url("") +
                                       "\n"
                                       "preference supportEmail help@example.org\n"
                                       "preference vCheckDue 2020-01-01\n"
                                       "trust " + server.caFile() +
                                       "\n"
                                       "tool OrvTool\n"
                                       "wait 15\n");
    const auto run = orv::test::runHost(orv::test::quoted(script) + " --home " + orv::test::quoted(home.path / "home"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("alert: The plugin Orvane is not currently listed. Please contact help@example.org."),
              std::string::npos)
        << run.output;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "/check/currentversion.php?p=ORVN");
}

TEST(UpdateSession, AWaitThatIsNoTimeIsRefusedWithItsLine) {
    orv::test::TempFolder tmp;
    const auto run = orv::test::runHost(orv::test::quoted(tmp.write("bad.txt", "wait soon\n")));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("line 1"), std::string::npos) << run.output;
}

}  // namespace
