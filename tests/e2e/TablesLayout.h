#pragma once
#include <windows.h>

// Panel points of the backgammon tables browser's layout: items 15 pixels apart from a 15-pixel margin, each as wide as the
// widest of its level (rooms 48 + 20, tables 132); the pictures centred at the top of their item.
inline const int kMargin = 15;
inline const POINT kBackPicture{kMargin + 24, kMargin + 24};
inline POINT RoomPicture(int i)
{
    return POINT{kMargin + i * (68 + kMargin) + 34, kMargin + 24};
}

// The tables level: the back item and the tables each in a cell of a table's size, 132 x 161,
// 15 pixels apart, as many a row as the panel's width takes.
class TTableSlots {
public:
    explicit TTableSlots(HWND panel)
    {
        RECT client{};
        GetClientRect(panel, &client);
        height_ = client.bottom;
        while (kMargin + perRow_ * kStepX + kWidth < client.right)
            ++perRow_;
    }
    int PerRow() const { return perRow_; }
    // The panel point of an item's own point, the back item's slot being 0, the list scrolled down
    // by the pixels.
    POINT At(int slot, int x, int y, int scrolled = 0) const
    {
        return POINT{kMargin + slot % perRow_ * kStepX + x, kMargin + slot / perRow_ * kStepY + y - scrolled};
    }
    // How far the list scrolls with the slots up to the last one.
    int Overflow(int lastSlot) const { return At(lastSlot, 0, kHeight).y + kMargin - height_; }

    static const int kWidth = 132;
    static const int kHeight = 161;
    static const int kStepX = kWidth + kMargin;
    static const int kStepY = kHeight + kMargin;

private:
    int perRow_ = 0;
    int height_ = 0;
};

// Points of a table card: below the header, on the players panel off the seats, on each seat and on
// the "Инфо" button.
inline const POINT kCardBody{2, 40};
inline const POINT kCardHeader{14, 1};
inline const POINT kOffSeats{20, 60};
inline const POINT kPanelCorner{6, 17 + 22};
inline const POINT kLightSeat{60, 62};
inline const POINT kDarkSeat{60, 111};
inline const POINT kInfoButton{100, 147};
