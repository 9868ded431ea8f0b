#include "DefersGame/TDefersGame.h"
#include "vcl/Controls.h"
#include <algorithm>
#include <cstdlib>

using Defer::TDeferUnit;
using Defer::TDeferUser;

TDefersGame::TDefersGame(TControl* tab) : m_Tab(tab) {}

void TDefersGame::Reset()
{
    m_Total = -1;
    m_Received = -1;
    m_Units.clear();
    m_CaptionStale = true;
}

void TDefersGame::SetTotal(int total)
{
    m_Total = total;
    m_CaptionStale = true;
}

void TDefersGame::Update(const TDeferUnit& unit)
{
    auto known = std::find_if(m_Units.begin(), m_Units.end(),
                              [&](const TDeferUnit& u) { return u.Id == unit.Id && u.Club == unit.Club; });
    if (known != m_Units.end()) {
        *known = unit;
        if (NoneAwaited(*known)) {
            m_Units.erase(known);
            if (m_Total >= 0)
                --m_Total;
            if (m_Received >= 0)
                --m_Received;
        }
    } else if (!NoneAwaited(unit)) {
        m_Units.push_back(unit);
        ++m_Received;
    } else if (m_Total >= 0) {
        --m_Total;
    }
    m_CaptionStale = true;
}

AnsiString TDefersGame::CaptionText() const
{
    AnsiString text = "Отложенные игры ";
    text += m_Total == -1 ? AnsiString("[\?\?\?/") : "[" + IntToStr(m_Total) + "/";
    text += m_Received == -1 ? AnsiString("\?\?\?]") : IntToStr(m_Received + 1) + "]";
    return text;
}

void TDefersGame::UpdateCaption()
{
    m_CaptionStale = false;
    if (m_Tab)
        m_Tab->SetCaption(CaptionText());
}

void TDefersGame::ShowStaleCaption()
{
    if (m_CaptionStale)
        UpdateCaption();
}

int TDefersGame::CountDaysLeft(int days) const
{
    return static_cast<int>(std::count_if(m_Units.begin(), m_Units.end(), [days](const TDeferUnit& u) {
        char* end = nullptr;
        const long value = std::strtol(u.DaysLeft.CStr(), &end, 10);
        return !u.DaysLeft.IsEmpty() && *end == '\0' && value == days;
    }));
}

bool TDefersGame::HasPlayer(const TDeferUnit& unit, const bcbAnsiString& nick, unsigned char state)
{
    return std::any_of(unit.Players.begin(), unit.Players.end(),
                       [&](const TDeferUser& p) { return p.Nick == nick && p.State == state; });
}

bool TDefersGame::AnyBack(const TDeferUnit& unit)
{
    return std::any_of(unit.Players.begin(), unit.Players.end(),
                       [](const TDeferUser& p) { return p.State == Defer::dsBack; });
}

bool TDefersGame::NoneAwaited(const TDeferUnit& unit)
{
    return std::none_of(unit.Players.begin(), unit.Players.end(),
                        [](const TDeferUser& p) { return p.State == Defer::dsAwaited; });
}

AnsiString TDefersGame::HeadingText() const
{
    if (m_Units.empty() && m_Total == -1)
        return "<Нет информации>";
    if (m_Total == 0)
        return "Отложенных игр нет";
    if (m_Total == -1)
        return "Поднятых игр: " + IntToStr(Count());
    AnsiString text = "Отложенных игр: " + IntToStr(m_Total);
    if (const int today = CountDaysLeft(0))
        text += ". Будут рассчитаны сегодня: " + IntToStr(today);
    return text;
}

AnsiString TDefersGame::TableText(const bcbAnsiString& table)
{
    AnsiString digits;
    for (const char* c = table.CStr(); *c; ++c)
        if (*c >= '0' && *c <= '9')
            digits += *c;
    return digits.IsEmpty() ? AnsiString(table) : "Стол " + digits;
}

namespace {

AnsiString Address(const TDeferUnit& unit)
{
    return "COMMAND " + AnsiString(unit.Club) + " " + AnsiString(unit.Room) + " " + AnsiString(unit.Table);
}

}

AnsiString TDefersGame::DoubleClickCommand(const TDeferUnit& unit, const bcbAnsiString& login)
{
    if (!AnyBack(unit))
        return Address(unit) + " RESTORE_DEFER_PARTY " + IntToStr(unit.Id);
    if (HasPlayer(unit, login, Defer::dsBack))
        return AnsiString();
    return Address(unit) + " JOIN_GAME";
}

AnsiString TDefersGame::MenuCommand(int tag, const TDeferUnit& unit)
{
    switch (tag) {
    case 20:
        return Address(unit) + " JOIN_GAME";
    case 21:
        return "COMMAND " + AnsiString(unit.Club) + " - - RESTORE_DEFER_PARTY " + IntToStr(unit.Id);
    case 22:
        return Address(unit) + " QUIT" + (unit.Club == "PREF" ? " +-------" : "");
    default:
        return AnsiString();
    }
}
