// Time of one read of the "DESK" element from a generated skin data file, beside a plain read of
// the whole file (a program to run, not a test).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TGFUFileProcessor.h"
#include "support/PrefSkinFiles.h"

namespace {

// Element id handed to LoadElement in every timed round.
const int kDesk = 9;

// Runs step on the same data rounds times and returns the mean microseconds per call. The first
// failing step ends the program with status 1, so a failure never shows up as a fast time.
double MicrosecondsEach(int rounds, bool (*step)(void*), void* data)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        if (!step(data))
            std::exit(1);
    // The steady_clock difference is converted to fractional microseconds, so 40000 us spent over
    // 200 rounds gives 200.0.
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / rounds;
}

bool PlainRead(void* data)
{
    const std::string& path = *static_cast<std::string*>(data);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    // The buffer is sized to the whole file so a single ReadFile fetches it all, and the read
    // counts as good only when every byte came back.
    std::vector<char> bytes(size_t(size.QuadPart));
    DWORD got = 0;
    const bool ok = ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size();
    CloseHandle(file);
    return ok;
}

bool LoadDesk(void* data)
{
    // A fresh TBitmapTbl is built each round, so its construction and destruction fall inside the
    // timing.
    TBitmapTbl bitmap;
    return static_cast<PrefSkin::TGFUFileProcessor*>(data)->LoadElement(kDesk, &bitmap);
}

}

int main(int argc, char** argv)
{
    // std::atoi gives 0 for a non-numeric argument.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id in the folder name keeps runs that happen at the same time out of each
    // other's files.
    const std::string root = std::string(temp) + "prefbench" + std::to_string(GetCurrentProcessId()) + "\\";
    prefskin::WriteSkins(root);
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    std::string path = root + "PREF\\" + look.file;
    PrefSkin::TGFUFileProcessor reader((root + "PREF\\skin.ins").c_str(), look.name.c_str());
    // One untimed read comes before both timed loops, so neither loop is the first to touch the
    // file.
    PlainRead(&path);
    const double load = MicrosecondsEach(rounds, LoadDesk, &reader);
    const double plain = MicrosecondsEach(rounds, PlainRead, &path);
    std::printf("data file %zu bytes, %d rounds\n", prefskin::SkinData(look).size(), rounds);
    // A ratio above 1 means loading the element costs more than reading the whole file: 300 us
    // against 100 us prints 3.00.
    std::printf("LoadElement DESK %.1f us, plain read %.1f us, ratio %.2f\n", load, plain, load / plain);
    return 0;
}
