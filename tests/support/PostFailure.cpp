/*
 * Makes PostMessageA fail on demand for one module by swapping the function pointer in that
 * module's import table. The constructor finds the slot for user32's PostMessageA, keeps the
 * pointer found there and, with the predicate, puts it in file-level globals before writing
 * FailingPost into the slot. The destructor writes the kept pointer back. Every call through the
 * slot then goes to FailingPost, which counts and fails the matching posts and forwards the rest
 * to the kept pointer. Since the target, the predicate and the count are globals, only one
 * instance may live at a time.
 */
#include "support/PostFailure.h"
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace testenv {
namespace {

using PostFunc = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
// Set by the constructor before the slot is rewritten, so FailingPost never calls through null.
PostFunc g_post = nullptr;
ScopedPostFailure::Predicate g_fail;
// Atomic because posts through the slot may come from any thread of the process while the test
// reads Failed.
std::atomic<int> g_failed{0};

// A matching post returns FALSE with ERROR_NOT_ENOUGH_QUOTA as the last error and is neither
// delivered nor forwarded.
BOOL WINAPI FailingPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_fail(window, message)) {
        ++g_failed;
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    return g_post(window, message, wParam, lParam);
}

// The import-table entry through which the module calls user32's PostMessageA.
void** FindImport(HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    // The DOS header's e_lfanew leads to the NT headers, whose import directory holds one
    // descriptor per imported DLL, ended by one whose Name is zero.
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + imp->Name), "user32.dll") != 0)
            continue;
        // OriginalFirstThunk lists the imported names and FirstThunk the addresses the loader
        // filled in; the two arrays run in step, so the slot at the index of the matching name is
        // the one the module calls through.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name to compare and are skipped.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "PostMessageA") == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    throw std::runtime_error("the module does not import PostMessageA");
}

void Write(void** slot, void* value)
{
    DWORD old = 0;
    // The page is made writable for the one pointer, and its old protection is put back
    // afterwards.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

}

// slot_ is declared first, so it is set before original_, and original_ reads the pointer from the
// slot just found.
ScopedPostFailure::ScopedPostFailure(HMODULE module, Predicate fail) : slot_(FindImport(module)), original_(*slot_)
{
    g_post = reinterpret_cast<PostFunc>(original_);
    g_fail = std::move(fail);
    g_failed = 0;
    Write(slot_, reinterpret_cast<void*>(&FailingPost));
}

ScopedPostFailure::~ScopedPostFailure()
{
    Write(slot_, original_);
}

int ScopedPostFailure::Failed() const
{
    return g_failed;
}

}
