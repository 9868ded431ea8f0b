/*
 * Samples the creating thread's call stack from a second thread of time-critical priority. The
 * constructor records that thread's stack bounds and a handle to it. Start snapshots the loaded
 * modules' unwind tables and reserves all sample storage, and Run then calls TakeSample about once
 * a millisecond until Stop or MaxSamples. TakeSample suspends the thread, walks its stack with
 * RtlVirtualUnwind or a scan for return addresses, and resumes it. Write turns the stored
 * addresses into lines and frees them, so modules_ and frames_ must not change between Start and
 * Stop.
 */
#include "support/SamplingProfiler.h"
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

SamplingProfiler::SamplingProfiler()
{
    // The constructor must run on the thread to be sampled: NtCurrentTeb and GetCurrentThread both
    // name the calling thread.
    teb_ = reinterpret_cast<const BYTE*>(NtCurrentTeb());
    const NT_TIB* tib = reinterpret_cast<const NT_TIB*>(teb_);
    stackLow_ = reinterpret_cast<DWORD64>(tib->StackLimit);
    // StackBase is the high end of the stack and StackLimit its low end; every read of the stopped
    // thread's stack is kept between the two.
    stackHigh_ = reinterpret_cast<DWORD64>(tib->StackBase);
    // The memory of the system call frames, a stack of Wine's own; outside Wine there is none.
    const void* frame = *reinterpret_cast<const void* const*>(teb_ + SystemCallFrameAt);
    MEMORY_BASIC_INFORMATION memory{};
    // The frame region stays 0..0 when the slot is empty or its memory is not committed, so
    // FromSystemCall then rejects every frame.
    if (frame && VirtualQuery(frame, &memory, sizeof memory) && memory.State == MEM_COMMIT) {
        frameLow_ = reinterpret_cast<DWORD64>(memory.AllocationBase);
        frameHigh_ = reinterpret_cast<DWORD64>(memory.BaseAddress) + memory.RegionSize;
    }
    // GetCurrentThread gives a pseudo-handle that always means the calling thread, so the sampler
    // thread could not use it; the duplicate is a real handle to this thread, with only the rights
    // to suspend it and read its registers.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &target_,
                    THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, 0);
}

SamplingProfiler::~SamplingProfiler()
{
    Stop();
    CloseHandle(target_);
}

void SamplingProfiler::Start()
{
    modules_.clear();
    HMODULE handles[512];
    DWORD needed = 0;
    // needed may report more modules than the 512-slot array holds, so the loop also stops at 512.
    EnumProcessModules(GetCurrentProcess(), handles, sizeof handles, &needed);
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        const auto* base = reinterpret_cast<const BYTE*>(handles[i]);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& pdata = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXCEPTION];
        Module module;
        module.base = reinterpret_cast<DWORD64>(base);
        module.end = module.base + nt->OptionalHeader.SizeOfImage;
        module.table = reinterpret_cast<const RUNTIME_FUNCTION*>(base + pdata.VirtualAddress);
        // A module without an exception directory gets no entries, so FunctionOf finds nothing in
        // it and its frames go to the stack scan.
        module.entries = pdata.VirtualAddress ? pdata.Size / sizeof(RUNTIME_FUNCTION) : 0;
        char path[MAX_PATH] = {};
        GetModuleFileNameA(handles[i], path, sizeof path);
        const char* name = std::strrchr(path, '\\');
        lstrcpynA(module.name, name ? name + 1 : path, sizeof module.name);
        modules_.push_back(module);
    }
    // 100,000 samples of 48 frames (4,800,000 addresses) are reserved and zeroed here, so
    // TakeSample allocates nothing and an unused frame reads as the end of its stack.
    frames_.assign(MaxSamples * MaxFrames, 0);
    samples_ = 0;
    running_ = 1;
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
}

void SamplingProfiler::Stop()
{
    if (!thread_)
        return;
    // The interlocked write makes the 0 visible to Run, which leaves its loop at the next check;
    // waiting for the thread means no sample is in progress when Stop returns.
    InterlockedExchange(&running_, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
}

DWORD WINAPI SamplingProfiler::Run(void* self)
{
    auto* profiler = static_cast<SamplingProfiler*>(self);
    while (profiler->running_ && profiler->samples_ < MaxSamples) {
        // The sampler also ends by itself at MaxSamples; Stop is still needed to close its handle.
        Sleep(1);
        profiler->TakeSample();
    }
    return 0;
}

const SamplingProfiler::Module* SamplingProfiler::ModuleOf(DWORD64 address) const
{
    // A linear search that allocates nothing, so it may run while the sampled thread is suspended.
    for (const Module& module : modules_)
        if (address >= module.base && address < module.end)
            return &module;
    return nullptr;
}

const RUNTIME_FUNCTION* SamplingProfiler::FunctionOf(const Module& module, DWORD64 address) const
{
    // Binary search on the relative address over a table taken as sorted by BeginAddress, each
    // function covering [BeginAddress, EndAddress): rva 0x1050 with entries [0x1000,0x1040) and
    // [0x1040,0x1100) finds the second.
    const DWORD rva = static_cast<DWORD>(address - module.base);
    DWORD low = 0, high = module.entries;
    while (low < high) {
        const DWORD middle = (low + high) / 2;
        const RUNTIME_FUNCTION& function = module.table[middle];
        if (rva < function.BeginAddress)
            high = middle;
        else if (rva >= function.EndAddress)
            low = middle + 1;
        else
            return &function;
    }
    return nullptr;
}

// Under Wine a thread stopped in the system's own code (a system call, a call into the X
// library) is seen there, off the program's stack; the system call's frame, which Wine keeps
// at SystemCallFrameAt in the thread's block, holds where the call left the program.
bool SamplingProfiler::FromSystemCall(CONTEXT& context) const
{
    struct SystemCallFrame {
        DWORD64 rax, rbx, rcx, rdx, rsi, rdi, r8, r9, r10, r11, r12, r13, r14, r15, rip, cs, eflags, rsp, ss, rbp;
    };
    const auto* frame = *reinterpret_cast<const SystemCallFrame* const*>(teb_ + SystemCallFrameAt);
    const auto at = reinterpret_cast<DWORD64>(frame);
    // The frame pointer must lie wholly inside the region found by the constructor before it is
    // read.
    if (at < frameLow_ || at + sizeof *frame > frameHigh_)
        return false;
    if (!ModuleOf(frame->rip) || frame->rsp < stackLow_ || frame->rsp + 8 > stackHigh_)
        return false;
    // Only rip, rsp and the callee-saved registers are copied, as those are what the unwinding
    // reads next.
    context.Rip = frame->rip;
    context.Rsp = frame->rsp;
    context.Rbp = frame->rbp;
    context.Rbx = frame->rbx;
    context.Rsi = frame->rsi;
    context.Rdi = frame->rdi;
    context.R12 = frame->r12;
    context.R13 = frame->r13;
    context.R14 = frame->r14;
    context.R15 = frame->r15;
    return true;
}

void SamplingProfiler::TakeSample()
{
    // A failed suspend leaves the thread running and takes no sample.
    if (SuspendThread(target_) == static_cast<DWORD>(-1))
        return;
    CONTEXT context;
    std::memset(&context, 0, sizeof context);
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    // The next sample's slot; samples_ grows only after a successful GetThreadContext, so a failed
    // read reuses it.
    DWORD64* frames = &frames_[samples_ * MaxFrames];
    if (GetThreadContext(target_, &context)) {
        for (int i = 0; i < MaxFrames && context.Rip; ++i) {
            frames[i] = context.Rip;
            const Module* module = ModuleOf(context.Rip);
            // Only the innermost frame may lie outside every module because the thread stopped in
            // Wine's code; that frame is replaced by where the program made the call.
            if (!module && i == 0 && FromSystemCall(context)) {
                frames[i] = context.Rip;
                module = ModuleOf(context.Rip);
            }
            if (!module)
                break;
            const RUNTIME_FUNCTION* function = FunctionOf(*module, context.Rip);
            // This check precedes any read at Rsp, whether by the scan below or by
            // RtlVirtualUnwind.
            if (context.Rsp < stackLow_ || context.Rsp + 8 > stackHigh_)
                break;
            if (!function) {
                // Code without unwind data (Wine's system call stubs among it): the return
                // address is the first word up the stack that leads into a function.
                const DWORD64 top = std::min(stackHigh_, context.Rsp + 64 * 8);
                DWORD64 at = context.Rsp;
                for (; at + 8 <= top; at += 8) {
                    const DWORD64 value = *reinterpret_cast<const DWORD64*>(at);
                    const Module* caller = ModuleOf(value);
                    if (caller && FunctionOf(*caller, value))
                        break;
                }
                if (at + 8 > top)
                    break;
                context.Rip = *reinterpret_cast<const DWORD64*>(at);
                // As a return would do, the caller's Rsp is just above the return address.
                context.Rsp = at + 8;
                continue;
            }
            void* handlerData = nullptr;
            DWORD64 establisher = 0;
            // UNW_FLAG_NHANDLER unwinds without calling any handler; the handler data and
            // establisher frame are required outputs and go unused.
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, module->base, context.Rip, const_cast<RUNTIME_FUNCTION*>(function),
                             &context, &handlerData, &establisher, nullptr);
        }
        ++samples_;
    }
    ResumeThread(target_);
}

void SamplingProfiler::Write(const char* path)
{
    FILE* file = std::fopen(path, "w");
    for (size_t s = 0; file && s < samples_; ++s) {
        const DWORD64* frames = &frames_[s * MaxFrames];
        for (int i = 0; i < MaxFrames && frames[i]; ++i) {
            const Module* module = ModuleOf(frames[i]);
            if (module)
                std::fprintf(file, "%s%s+%llx", i ? " " : "", module->name,
                             static_cast<unsigned long long>(frames[i] - module->base));
            else
                std::fprintf(file, "%s?+%llx", i ? " " : "", static_cast<unsigned long long>(frames[i]));
        }
        std::fputc('\n', file);
    }
    if (file)
        std::fclose(file);
    // Swapping with an empty vector releases the memory, which clear would keep; samples are
    // dropped even when the file could not be opened.
    std::vector<DWORD64>().swap(frames_);
    samples_ = 0;
}

}
