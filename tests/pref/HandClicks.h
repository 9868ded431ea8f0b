#pragma once
// Real mouse messages to the table's hand pictures, and what the tests of the player's actions share.
#include <windows.h>

#include <string>
#include <vector>

#include "TfrmPref.h"
#include "TPlayerCards.h"

namespace tablekit {

// Our ten cards of the tests' deal.
const char* const kOurCards = "7S 8S 9S 10S JS QH KH AH 7D 8D";

// The recorded form of a line sent to the party; nothing for an empty line.
inline std::vector<std::string> Sent(const std::string& line)
{
    if (line.empty())
        return {};
    return {"COMMAND PREF 1 7 " + line};
}

// A point on the part of the card that the next one does not cover.
inline POINT CardPoint(TPlayerCards& hand, int index)
{
    const TRCard& card = hand.At(index);
    int right = card.GetRight();
    if (index + 1 < hand.Count() && hand.At(index + 1).GetTop() == card.GetTop() &&
        hand.At(index + 1).GetLeft() > card.GetLeft())
        right = hand.At(index + 1).GetLeft();
    return {(card.GetLeft() + right) / 2, card.GetTop() + 20};
}

inline void ClickAt(TImage* image, POINT point, bool right = false)
{
    const HWND wnd = image->Handle();
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageA(wnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    SendMessageA(wnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

inline void DoubleClickAt(TImage* image, POINT point)
{
    const HWND wnd = image->Handle();
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(wnd, WM_LBUTTONUP, 0, at);
    SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(wnd, WM_LBUTTONUP, 0, at);
}

inline void ClickCard(TImage* image, TPlayerCards& hand, int index, bool right = false)
{
    ClickAt(image, CardPoint(hand, index), right);
}

}
