#pragma once
// A test suite whose tests share one local HTTPS server.

#include <gtest/gtest.h>

#include "tests/prefs/web/local_https.h"

namespace orv::test {

class ServedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LocalHttps(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->running()); }

    static inline LocalHttps* server = nullptr;
};

}  // namespace orv::test
