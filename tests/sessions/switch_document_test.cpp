// switch-document in a script: the Nth open document becomes current, and
// a switch costs the same with ten documents open or ten thousand.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "host/app/session_script.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

// Bytes asked of operator new by this program, which is the whole of the
// heap a switch could take.
std::atomic<std::size_t> allocated{0};

}  // namespace

void* operator new(std::size_t n) {
    allocated += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct OpenDocuments {
    sim::Host host;
    std::vector<sim::DocId> ids;
    explicit OpenDocuments(int n) {
        for (int i = 0; i < n; ++i) ids.push_back(host.documents().newDocument());
    }
    // Runs `text`; "" or what stopped it.
    std::string run(const std::string& text) {
        sim::SessionScript script;
        std::string error;
        if (script.parse(text, error)) script.run(host, error);
        return error;
    }
};

TEST(SwitchDocument, MakesTheNthOpenDocumentCurrentAndRefusesOnePastTheLast) {
    OpenDocuments open(12);
    open.host.documents().close(open.ids[2]);  // the third goes; the fourth becomes the third
    EXPECT_EQ(open.run("switch-document 3\n"), "");
    EXPECT_EQ(open.host.documents().currentDocument(), open.ids[3]);
    EXPECT_EQ(open.run("switch-document 11\n"), "");
    EXPECT_EQ(open.host.documents().currentDocument(), open.ids[11]);
    EXPECT_EQ(open.run("switch-document 1\nswitch-document 12\n"), "line 2: there is no document 12");
    EXPECT_EQ(open.host.documents().currentDocument(), open.ids[0]);
}

// What the heap gives a switch back and forth, per switch, with `n`
// documents open.
std::size_t bytesPerSwitch(int n) {
    OpenDocuments open(n);
    std::string text;
    constexpr int kSwitches = 200;
    for (int i = 0; i < kSwitches; ++i) text += i % 2 ? "switch-document 1\n" : "switch-document 2\n";
    sim::SessionScript script;
    std::string error;
    EXPECT_TRUE(script.parse(text, error)) << error;
    const std::size_t before = allocated;
    EXPECT_TRUE(script.run(open.host, error)) << error;
    return (allocated - before) / kSwitches;
}

TEST(SwitchDocument, TakesNoMoreWithTenThousandDocumentsOpenThanWithTen) {
    const std::size_t few = bytesPerSwitch(10);
    const std::size_t many = bytesPerSwitch(10000);
    EXPECT_LE(many, few + 64) << "bytes per switch with 10 documents open: " << few;
}

}  // namespace
