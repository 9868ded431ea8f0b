/*
 * Tests ParseServerAddress, which reports whether it accepts a host and a port text and sets the
 * port only when it does. The cases accept ports from 1 to 65535 with a non-empty host, and reject
 * signs, trailing letters, an empty port and a host with a tab.
 */
#include "Lobby/ServerAddress.h"
#include <gtest/gtest.h>

namespace {

TEST(ServerAddress, OnlyAHostAndAPortInRangeAreTaken)
{
    struct Case {
        const char* host;
        const char* port;
        bool taken;
        int value;
    } cases[] = {
        {"games.example.net", "14040", true, 14040}, {"10.0.0.1", "1", true, 1},
        {"h", "65535", true, 65535},                 {"h", "65536", false, 0},
        {"h", "0", false, 0},                        {"h", "", false, 0},
        {"h", "80x", false, 0},                      {"h", "-80", false, 0},
        {"", "14040", false, 0},                     {"h", "123456", false, 0},
        {"a\tb", "80", false, 0},
    };
    for (const Case& c : cases) {
        // -1 is there to show that a rejected address leaves the port untouched.
        int port = -1;
        EXPECT_EQ(ParseServerAddress(c.host, c.port, port), c.taken) << c.host << ":" << c.port;
        EXPECT_EQ(port, c.taken ? c.value : -1) << c.host << ":" << c.port;
    }
}

}
