#pragma once

// What the tests' stand-in for ICMP.DLL reports of itself (FakeIcmpRead).
struct FakeIcmpState {
    int openHandles;
    int echoes;
    unsigned long lastAddress;
    int lastTtl;
    int lastRequestSize;
};
