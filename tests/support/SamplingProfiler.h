#pragma once
#include <windows.h>
#include <vector>

namespace bench {

// Samples the call stack of the thread that creates it about once a millisecond, from a thread
// of its own, between Start and Stop. Write puts one line per sample into a file, the frames
// innermost first as "module+rva" (tests/harness/profile-report.py sums them up by function).
// The stacks are unwound with the unwind tables of the modules loaded at Start; a frame in a
// module loaded later ends its stack. While the sampled thread is stopped the sampler takes no
// lock and allocates nothing: it may have stopped inside the heap or the loader. A thread
// stopped inside Wine's own code is seen where it left the program (see FromSystemCall).
// Known limit: under Wine a run with many lines of 100 KB has hung with the thread stopped and
// not resumed (not understood yet); 4,000 malformed lines and the chat bursts sample well.
class SamplingProfiler {
public:
    SamplingProfiler();
    ~SamplingProfiler();
    SamplingProfiler(const SamplingProfiler&) = delete;
    SamplingProfiler& operator=(const SamplingProfiler&) = delete;

    void Start();
    void Stop();
    // Writes the samples and forgets them.
    void Write(const char* path);

private:
    struct Module {
        DWORD64 base = 0;
        DWORD64 end = 0;
        const RUNTIME_FUNCTION* table = nullptr;
        DWORD entries = 0;
        char name[64] = {};
    };
    static const int MaxFrames = 48;
    static const size_t MaxSamples = 100000;
    static const int SystemCallFrameAt = 0x328;

    static DWORD WINAPI Run(void* self);
    void TakeSample();
    const Module* ModuleOf(DWORD64 address) const;
    bool FromSystemCall(CONTEXT& context) const;
    const RUNTIME_FUNCTION* FunctionOf(const Module& module, DWORD64 address) const;

    HANDLE target_ = nullptr;
    const BYTE* teb_ = nullptr;
    // The sampled thread's stack, the only memory the unwinding reads.
    DWORD64 stackLow_ = 0;
    DWORD64 stackHigh_ = 0;
    DWORD64 frameLow_ = 0;
    DWORD64 frameHigh_ = 0;
    HANDLE thread_ = nullptr;
    volatile LONG running_ = 0;
    std::vector<Module> modules_;
    // MaxFrames addresses per sample, unused ones 0; taken at Start.
    std::vector<DWORD64> frames_;
    size_t samples_ = 0;
};

}
