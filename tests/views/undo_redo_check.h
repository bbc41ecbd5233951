#pragma once
// Test support: the last step undone gives the document as it was before
// it, and redone the document it made.

#include <gtest/gtest.h>

#include <string>

#include "host/documents.h"
#include "host/host.h"

namespace views_test {

inline void expectUndoRedo(sim::Host& host, const std::string& step, const std::string& before,
                           const std::string& made) {
    std::string text;
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(text, "Undo " + step);
    EXPECT_EQ(host.documents().svg(), before);
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(text, "Redo " + step);
    EXPECT_EQ(host.documents().svg(), made);
}

}  // namespace views_test
