#pragma once
#include "ChessDriver.h"
#include "ChessSkin/TChessSkin.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "support/Screenshot.h"
#include <windows.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The pictures of the skins that the build writes into the program folder, read by the
// modules' own readers, so that a test finds on the screen what those skins draw.

// The chess skin's squares and figures.
class InstalledChessSkin : public BoardLook {
public:
    InstalledChessSkin();
    bool CellShows(const testenv::Capture& capture, int left, int top, int cell, int square,
                   int figure) const override;
    // Whether the capture shows the game-over dialog's picture: square 11 at its largest size.
    bool ShowsGameOverIcon(const testenv::Capture& capture) const;

private:
    GdiScope::TWindowDC screen_{nullptr};
    TChessSkin skin_;
};

// The Preferans skin "Стандартный": the card faces.
class InstalledCardFaces {
public:
    InstalledCardFaces();
    // The middle of one of the card's corner indexes in the window's client coordinates, rank 1
    // ace ... 8 seven, suit 1 spades ... 4 hearts; false when the window shows neither.
    bool Find(HWND window, int rank, int suit, POINT& at) const;
    // Whether the capture shows one of the card's corner indexes.
    bool Shows(const testenv::Capture& capture, int rank, int suit) const;

private:
    // The pixels of the card's two corner indexes, read once.
    const std::vector<std::vector<COLORREF>>& Corners(int rank, int suit) const;
    bool FindCorner(const testenv::Capture& capture, int rank, int suit, POINT& at) const;

    TBitmapTbl faces_;
    int width_ = 0;
    int perSuit_ = 0;
    mutable std::map<std::pair<int, int>, std::vector<std::vector<COLORREF>>> corners_;
};
