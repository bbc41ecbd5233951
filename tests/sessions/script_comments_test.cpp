// Comment lines of a session script are never read for words: a quote in
// one cannot stop the run, in a fixture block or out of it.
#include <gtest/gtest.h>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

TEST(ScriptComments, AreNeverReadForWords) {
    const char* scripts[] = {
        "# a comment with one \" quote\nnew-document\n",
        "new-document\n   # indented, with a \" quote\n",
        "new-document\ngroup g {\n  # inside a block, a \" quote\n  rect a 0 0 10 10\n}\n",
        "\t# a tab first \"\n\nnew-document\n",
    };
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        TempFolder tmp;
        const HostRun run = runHost(quoted(tmp.write("s.orv", text)) + " --out " + quoted(tmp.path / "out.svg"));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(fs::exists(tmp.path / "out.svg"));
    }
    // A quote left open on a line that is read still stops the run.
    TempFolder tmp;
    const HostRun run = runHost(quoted(tmp.write("s.orv", "new-document\nmenu \"Axonometric\n")));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: the quote at column 6, before \"Axonometric\", is never closed"), std::string::npos) << run.output;
}

}  // namespace
