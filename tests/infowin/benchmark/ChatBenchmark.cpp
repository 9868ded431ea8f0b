// Hall lines forwarded into a full table chat: the time of the first and the last thousand
// lines of a long run, each shown before the next. A flat run costs the same at both ends.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "TChat/TChat.h"
#include "vcl/Forms.h"

namespace {

// The table chat's limit.
const unsigned LineLimit = 200;

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}

int main(int argc, char** argv)
{
    const int total = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 20000;
    const int sample = 1000;

    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetClientSize(300, 400);
    auto* chat = new TChat(form.get());
    chat->SetParent(form.get());
    chat->SetBounds(0, 0, 300, 400);
    chat->SetColorMode(TChat::cmOneColor);
    chat->SetLineLimit(LineLimit);
    form->Show();
    Pump();

    using Clock = std::chrono::steady_clock;
    double first = 0, last = 0;
    for (int i = 0; i < total; ++i) {
        const auto start = Clock::now();
        // A hall line comes in as a heading and its text.
        chat->AddLine(("[-> ] hall player" + std::to_string(i % 17)).c_str(), taRightJustify, true, cl3DLight, clOlive);
        chat->AddLine(("line " + std::to_string(i)).c_str(), taLeftJustify, false, clInfoBk, clBlack);
        UpdateWindow(form->Handle());
        Pump();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i < sample)
            first += ms;
        else if (i >= total - sample)
            last += ms;
    }
    std::printf("chat lines %d, limit %u: first %d lines %.1f ms, last %d lines %.1f ms, ratio %.2f\n", total,
                LineLimit, sample, first, sample, last, first > 0 ? last / first : 0.0);
    return chat->LineCount() == static_cast<int>(LineLimit) ? 0 : 1;
}
