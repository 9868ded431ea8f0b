// Hall lines forwarded into an open Preferans table, as the client forwards them, in groups (a
// thousand by default): the time until the table's chat shows a group, for the first and the last
// group of a long run, beside the time of a group the table handles without showing it (a program
// to run, not a test). A flat run costs the same at both ends.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProgramFolder/ProgramFolder.h"
#include "TChat/TChat.h"
#include "TfrmPref.h"
#include "form_interface/TPartyProducer.h"
#include "support/PrefTableFiles.h"
#include "vcl/Shell.h"

namespace {

using Clock = std::chrono::steady_clock;

void Send(const char*) {}

BOOL NoTray(DWORD, NOTIFYICONDATAA*)
{
    return TRUE;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps until the condition holds; false after two minutes.
template <class Condition> bool PumpUntil(Condition condition)
{
    const Clock::time_point end = Clock::now() + std::chrono::minutes(2);
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    return true;
}

std::string Text(int n)
{
    return "line " + std::to_string(n);
}

// The lines first..first+count-1 forwarded at once; ms until the table has handled them and,
// when it hears the hall, its chat shows the last of them.
double ForwardGroup(TfrmPref* table, int first, int count)
{
    const Clock::time_point start = Clock::now();
    for (int n = first; n < first + count; ++n) {
        const std::string line = "GB_CHAT [1] player" + std::to_string(n % 17) + " >>" + Text(n);
        table->PostInput(TInputMessage(TPath(), line.c_str()));
    }
    const std::string last = ">>" + Text(first + count - 1);
    const bool shown = PumpUntil([&] {
        if (table->QueuedCount() > 0)
            return false;
        if (!table->m_Settings.HearHall)
            return true;
        TChat* chat = table->m_Chat;
        return chat->LineCount() > 0 && last == chat->Line(chat->LineCount() - 1)->Caption().c_str();
    });
    if (!shown) {
        std::printf("the line \"%s\" was not shown\n", last.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}

int main(int argc, char** argv)
{
    const int group = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int total = std::max(2 * group, (argc > 1 ? std::atoi(argv[1]) : 20000) / group * group);

    const std::string root = ProgramFolder().c_str();
    prefskin::WriteSkins(root);
    preftable::WriteSounds(root);
    preftable::WritePrams(root, preftable::PramsForm("fresh"));
    SetNotifyIconFunc(NoTray);

    TPath path;
    path.SetName("alice");
    path.Append("PREF");
    path.Append("1");
    path.Append("7");
    if (PartyProducer().AddParty<TfrmPref>(0, Send, path) != 1) {
        std::printf("the table was not made\n");
        return 1;
    }
    auto* table = static_cast<TfrmPref*>(PartyProducer().FindParty(path)->GetForm());
    table->Show();
    Pump();

    table->m_Settings.HearHall = false;
    const double unheard = ForwardGroup(table, 0, group);
    table->m_Settings.HearHall = true;
    double first = 0, last = 0;
    for (int n = 0; n < total; n += group) {
        const double ms = ForwardGroup(table, n, group);
        if (n == 0)
            first = ms;
        if (n + group == total)
            last = ms;
    }
    const int kept = table->m_Chat->LineCount();
    std::printf("hall lines %d into a table chat of %d lines: first %d lines %.1f ms, last %d lines %.1f ms, "
                "ratio %.2f; unheard %d lines %.1f ms\n",
                total, kept, group, first, group, last, first > 0 ? last / first : 0.0, group, unheard);
    PartyProducer().DeleteAllParty();
    Pump();
    return kept == static_cast<int>(kChatLineLimit) ? 0 : 1;
}
