#pragma once
#include "ChessParty.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"

using Lines = std::vector<std::string>;

inline COLORREF ColourOf(uint32_t rgb)
{
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The board of a party window of alice, made 400 x 300 inside: cells of 36 and labels of 9
// pixels, the frame 4. StartGame brings the party to state 3, alice light, the start position.
class Board : public ChessParty {
protected:
    void SetUp() override
    {
        ChessParty::SetUp();
        chess_->SetBounds(0, 0, 1000, 560);
        desk_ = chess_->FiguresDesk();
        ASSERT_NE(desk_, nullptr);
        desk_->SetBounds(10, 10, 426, 326);
        SetWindowPos(chess_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        testenv::Pump(50);
    }

    void StartGame()
    {
        Feed(Lines{"GAME_JOINED", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y",
                   "STAY_FIGURES STD"});
        ASSERT_EQ(chess_->GetGameState(), 3);
        TakeSent();
        TakeCalls();
    }

    // A pixel of the board control's client area, read off the screen.
    COLORREF ClientPixel(int x, int y)
    {
        HDC dc = GetDC(desk_->Handle());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(desk_->Handle(), dc);
        return colour;
    }
    COLORREF WindowPixel(int x, int y)
    {
        HDC dc = GetWindowDC(desk_->Handle());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(desk_->Handle(), dc);
        return colour;
    }
    // The client point at (dx, dy) from the top-left of the view cell.
    POINT InCell(int column, int row, int dx, int dy) const
    {
        const SIZE cell = desk_->CellSize();
        return POINT{column * cell.cx + dx, row * cell.cy + dy};
    }
    POINT CellCentre(int file, int row) const
    {
        const TRect rect = desk_->CellRect(Pos(row, file));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Mouse(UINT message, POINT at)
    {
        SendMessage(desk_->Handle(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    void Drag(POINT from, POINT to)
    {
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, to);
        Mouse(WM_LBUTTONUP, to);
        testenv::Pump(20);
    }

    // Every cell's square and figure as painted, against the model, the board turned or not.
    void ExpectBoardPainted()
    {
        const bool flipped = desk_->IsFlipped();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int file = flipped ? 7 - x : x;
                const int row = flipped ? 7 - y : y;
                const COLORREF square = ColourOf((x + y) % 2 ? chessskin::kSquareDark : chessskin::kSquareLight);
                const POINT corner = InCell(x, y, 1, 1);
                EXPECT_EQ(ClientPixel(corner.x, corner.y), square) << "cell " << x << "," << y;
                const TFigure* figure = chess_->GetFigure(file, row);
                const POINT centre = InCell(x, y, 18, 18);
                EXPECT_EQ(ClientPixel(centre.x, centre.y),
                          figure ? ColourOf(chessskin::FigureColour(figure->Kind + 6 * figure->Colour)) : square)
                    << "cell " << x << "," << y;
            }
    }

    // Labels around the board: files above and below, ranks left and right.
    void ExpectLabelsPainted()
    {
        const bool flipped = desk_->IsFlipped();
        RECT window;
        GetWindowRect(desk_->Handle(), &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        const int origin = 4 + 9;
        for (int i = 0; i < 8; ++i) {
            const int along = origin + i * 36 + 18;
            const COLORREF file = ColourOf(chessskin::LabelColour(flipped ? 7 - i : i));
            const COLORREF rank = ColourOf(chessskin::LabelColour(8 + (flipped ? i : 7 - i)));
            EXPECT_EQ(WindowPixel(along, 4), file) << i;
            EXPECT_EQ(WindowPixel(along, height - 5), file) << i;
            EXPECT_EQ(WindowPixel(4, along), rank) << i;
            EXPECT_EQ(WindowPixel(width - 5, along), rank) << i;
        }
        EXPECT_EQ(WindowPixel(9 + 1, 9 + 1), ColourOf(chessskin::kBoardFrame));
        EXPECT_EQ(WindowPixel(width - 9 - 2, height - 9 - 2), ColourOf(chessskin::kBoardFrame));
    }

    TFiguresDesk* desk_ = nullptr;
};
