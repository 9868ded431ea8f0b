// The board control over a party window: its geometry, the board and labels as painted on
// the screen, turned and not, and a figure dragged with the mouse to the model.
#include "BoardFixture.h"

namespace {

TEST_F(Board, ChoosesCellsAndLabelsForItsClientSize)
{
    // The fixture gives the control 426 x 326, and a frame of 4 plus labels of 9 on each side take
    // 26. That leaves 400 x 300, where 8 cells of 36 fit into 288.
    EXPECT_EQ(desk_->ClientWidth(), 400);
    EXPECT_EQ(desk_->ClientHeight(), 300);
    EXPECT_EQ(desk_->CellSize().cx, 36);
    EXPECT_EQ(desk_->CellSize().cy, 36);
    EXPECT_EQ(desk_->LabelSize().cx, 9);
    EXPECT_EQ(desk_->LabelSize().cy, 9);

    struct Case {
        TRect given;
        TRect fitted;
    };
    // Frame and labels take 13 pixels a side now; a = (smaller side - 26) / 9 chooses the cell,
    // whose own labels (a quarter of it) make the frame of the result: 4 + 6, 9 or 12.
    const Case cases[] = {
        {TRect(0, 0, 600, 500), TRect(92, 42, 92 + 416, 42 + 416)},
        {TRect(0, 0, 457, 457), TRect(71, 71, 71 + 314, 71 + 314)},
        {TRect(0, 0, 460, 460), TRect(22, 22, 22 + 416, 22 + 416)},
        {TRect(0, 0, 450, 700), TRect(68, 193, 68 + 314, 193 + 314)},
        {TRect(0, 0, 200, 200), TRect(-6, -6, -6 + 212, -6 + 212)},
        {TRect(0, 0, 0, 0), TRect(-106, -106, -106 + 212, -106 + 212)},
    };
    for (const Case& c : cases) {
        TRect rect = c.given;
        // Worked example: 600 x 500 has a smaller side of 500, so a = (500 - 26) / 9 = 52 and the
        // cell is 48. The side is 8 * 48 + 2 * (4 + 12) = 416, centred at ((600 - 416) / 2, (500 -
        // 416) / 2) = (92, 42). 457 gives a = 47 and cell 36, while 460 gives a = 48 and cell 48.
        // Sizes too small for the smallest board, 212 at cell 24, still get it centred, so the
        // rectangle overhangs.
        desk_->FitBounds(rect);
        EXPECT_EQ(rect.left, c.fitted.left) << c.given.right << "x" << c.given.bottom;
        EXPECT_EQ(rect.top, c.fitted.top) << c.given.right << "x" << c.given.bottom;
        EXPECT_EQ(rect.right, c.fitted.right) << c.given.right << "x" << c.given.bottom;
        EXPECT_EQ(rect.bottom, c.fitted.bottom) << c.given.right << "x" << c.given.bottom;
    }
}

TEST_F(Board, ConvertsPointsAndCellsTurnedAndNot)
{
    struct Case {
        int x, y;
        bool inside;
        int file, row;           // not turned
        int turnedFile, turnedRow;
    };
    const Case cases[] = {
        {0, 0, true, 0, 0, 7, 7},
        {40, 100, true, 1, 2, 6, 5},
        {287, 287, true, 7, 7, 0, 0},
        {288, 10, false, 0, 0, 0, 0},
        {10, 288, false, 0, 0, 0, 0},
        {-1, 10, false, 0, 0, 0, 0},
        {10, -1, false, 0, 0, 0, 0},
        {399, 299, false, 0, 0, 0, 0},
    };
    for (bool turned : {false, true}) {
        desk_->SetFlipped(turned);
        for (const Case& c : cases) {
            if (!c.inside) {
                // The board covers client pixels 0..287, so 288 and -1 fall outside. (399, 299) is
                // inside the client area but right of the board, and it throws too.
                EXPECT_THROW(desk_->PointToCell(c.x, c.y), FiguresDesk::ENotField) << c.x << "," << c.y;
                continue;
            }
            const TDeskPos cell = desk_->PointToCell(c.x, c.y);
            // Worked example: (40, 100) gives column 40 / 36 = 1 and row 100 / 36 = 2. Turned,
            // these become 7 - 1 = 6 and 7 - 2 = 5.
            EXPECT_EQ(cell.File, turned ? c.turnedFile : c.file) << c.x << "," << c.y;
            EXPECT_EQ(cell.Row, turned ? c.turnedRow : c.row) << c.x << "," << c.y;
            EXPECT_EQ(cell.Flag, 0);
            const TRect rect = desk_->CellRect(cell);
            // CellRect undoes the turn as well, so the cell found for a point always maps back to
            // the same screen cell.
            EXPECT_EQ(rect.left, c.x / 36 * 36);
            EXPECT_EQ(rect.top, c.y / 36 * 36);
            EXPECT_EQ(rect.Width(), 36);
        }
    }
    EXPECT_THROW(desk_->CellRect(Pos(0, 8)), FiguresDesk::ENotField);
    EXPECT_THROW(desk_->CellRect(Pos(8, 0)), FiguresDesk::ENotField);

    TFiguresDesk bare(chess_, chess_, chess_);
    // A desk that was never sized has no cells, so every point throws. FitBounds then leaves the
    // right edge at 300.
    EXPECT_THROW(bare.PointToCell(0, 0), FiguresDesk::ENotField);
    TRect rect(0, 0, 300, 200);
    bare.FitBounds(rect);
    EXPECT_EQ(rect.right, 300);
}

TEST_F(Board, PaintsSquaresFiguresFrameAndLabelsTurnedAndNot)
{
    StartGame();
    for (bool turned : {false, true}) {
        desk_->SetFlipped(turned);
        // The pump lets the repaint after turning reach the screen before pixels are read from it.
        testenv::Pump(50);
        SCOPED_TRACE(turned ? "turned" : "not turned");
        ExpectBoardPainted();
        ExpectLabelsPainted();
    }
}

TEST_F(Board, PaintsAnUpdateRegionOfSeveralRectanglesAndValidatesIt)
{
    StartGame();
    HDC dc = GetDC(desk_->Handle());
    RECT spoiled[] = {{0, 0, 36, 36}, {252, 252, 288, 288}};
    for (RECT& rect : spoiled)
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(desk_->Handle(), dc);
    for (RECT& rect : spoiled)
        InvalidateRect(desk_->Handle(), &rect, FALSE);
    // UpdateWindow paints the two-rectangle region at once. GetUpdateRect then proves that
    // painting validated the whole region, not just one rectangle.
    UpdateWindow(desk_->Handle());
    RECT left;
    EXPECT_FALSE(GetUpdateRect(desk_->Handle(), &left, FALSE));
    ExpectBoardPainted();
}

TEST_F(Board, DraggedFigureIsSentAsAMoveAndStaysUntilTheServerMovesIt)
{
    StartGame();
    // The list allows e2 (0x52) to the targets 0x53 and 0x54, which are rows 5 and 4 of file 4.
    // The flag 0x11 is repeated for both.
    Feed("WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]");
    desk_->SetInputEnabled(true);

    Mouse(WM_LBUTTONDOWN, CellCentre(4, 6));
    ASSERT_TRUE(desk_->IsPicked());
    EXPECT_EQ(GetCapture(), desk_->Handle());
    // Away from the marks: the source shows the pick frame and no figure, the targets the mark.
    Mouse(WM_MOUSEMOVE, CellCentre(0, 3));
    testenv::Pump(20);
    const POINT source = CellCentre(4, 6);
    EXPECT_EQ(ClientPixel(source.x, source.y), ColourOf(chessskin::kSquareLight));
    EXPECT_EQ(ClientPixel(source.x - 17, source.y - 17), ColourOf(chessskin::kPickFrame));
    for (int row : {5, 4}) {
        const POINT target = CellCentre(4, row);
        const uint32_t square = (4 + row) % 2 ? chessskin::kSquareDark : chessskin::kSquareLight;
        // A target cell is drawn as its square colour ANDed with the mark.
        EXPECT_EQ(ClientPixel(target.x, target.y), ColourOf(square & chessskin::kTargetMark)) << row;
    }
    const POINT sprite = CellCentre(0, 3);
    const TFigure* pawn = chess_->GetFigure(4, 6);
    EXPECT_EQ(ClientPixel(sprite.x, sprite.y), ColourOf(chessskin::FigureColour(pawn->Kind)));

    Mouse(WM_LBUTTONUP, CellCentre(4, 5));
    testenv::Pump(20);
    // SquareText names row 6 as "e1" and row 5 as "e2". The line is sent, but the pawn stays on
    // its square until the server's reply moves it.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 MOVE e1 e2"});
    EXPECT_FALSE(desk_->IsPicked());
    EXPECT_NE(GetCapture(), desk_->Handle());
    ASSERT_NE(chess_->GetFigure(4, 6), nullptr);
    EXPECT_EQ(chess_->GetFigure(4, 5), nullptr);
    ExpectBoardPainted();
}

TEST_F(Board, DropsAndClicksThatMakeNoMoveSendNothing)
{
    StartGame();
    Feed("WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]");
    desk_->SetInputEnabled(true);
    struct Case {
        const char* what;
        POINT from;
        POINT to;
    };
    const Case cases[] = {
        {"a square off the list", CellCentre(4, 6), CellCentre(4, 3)},
        {"the labels", CellCentre(4, 6), POINT{100, -6}},
        {"outside the window", CellCentre(4, 6), POINT{600, 500}},
        {"from an empty square", CellCentre(4, 4), CellCentre(4, 5)},
        {"beside the board", POINT{350, 100}, CellCentre(4, 5)},
    };
    for (const Case& c : cases) {
        Drag(c.from, c.to);
        EXPECT_EQ(TakeSent(), Lines{}) << c.what;
        EXPECT_FALSE(desk_->IsPicked()) << c.what;
    }
    ExpectBoardPainted();

    desk_->SetInputEnabled(false);
    // With input off, a press picks nothing, so the release that follows has nothing to drop.
    Mouse(WM_LBUTTONDOWN, CellCentre(4, 6));
    EXPECT_FALSE(desk_->IsPicked());
    Mouse(WM_LBUTTONUP, CellCentre(4, 5));

    // A lost capture gives the pick up; so does the end of the input.
    desk_->SetInputEnabled(true);
    Mouse(WM_LBUTTONDOWN, CellCentre(4, 6));
    ASSERT_TRUE(desk_->IsPicked());
    // The control gives up the pick once it loses the mouse capture, so a later release sends
    // nothing.
    ReleaseCapture();
    EXPECT_FALSE(desk_->IsPicked());
    Mouse(WM_LBUTTONUP, CellCentre(4, 5));
    Mouse(WM_LBUTTONDOWN, CellCentre(4, 6));
    ASSERT_TRUE(desk_->IsPicked());
    // Turning the input off also drops a pick already held. The release after it is turned back on
    // therefore has nothing to send.
    desk_->SetInputEnabled(false);
    EXPECT_FALSE(desk_->IsPicked());
    desk_->SetInputEnabled(true);
    Mouse(WM_LBUTTONUP, CellCentre(4, 5));
    EXPECT_EQ(TakeSent(), Lines{});
    testenv::Pump(20);
    ExpectBoardPainted();

    // Out of the running game nothing is picked.
    Feed("GAME_OVER NS N");
    Drag(CellCentre(4, 6), CellCentre(4, 5));
    EXPECT_EQ(TakeSent(), Lines{});
}

TEST_F(Board, PromotionWaitsForTheChoiceAndSendsItsLetter)
{
    StartGame();
    // The pawn stands on a7, which is row 1, file 0. The flag 0x91 sets Kind 0, Check 0 and
    // Special 2, the same Special the promotion cases above use. The target 0x18 is a8.
    Feed(Lines{"STAY_FIGURES LIGHT Ke0 Pa6", "WAIT_FOR_MOVE L R:05:00 \x17[\x91\x18]"});
    ASSERT_NE(chess_->GetFigure(0, 1), nullptr);
    desk_->SetInputEnabled(true);
    TakeCalls();

    Drag(CellCentre(0, 1), CellCentre(0, 0));
    // A promotion drop opens the choice dialog and sends nothing yet. Input stays off while the
    // choice is pending, and the target keeps its mark.
    EXPECT_EQ(TakeCalls("ShowTransformDialog"), Lines{"ShowTransformDialog()"});
    EXPECT_TRUE(desk_->IsPromotionPending());
    EXPECT_FALSE(desk_->IsInputEnabled());
    EXPECT_EQ(TakeSent(), Lines{});
    const POINT mark = CellCentre(0, 0);
    EXPECT_EQ(ClientPixel(mark.x, mark.y), ColourOf(chessskin::kSquareLight & chessskin::kTargetMark));

    // Kind 1 is the pawn in "DPSHLK". Choosing it returns true and clears the pending state, but
    // no line is sent.
    EXPECT_TRUE(desk_->PromotionChosen(1));
    EXPECT_FALSE(desk_->IsPromotionPending());
    EXPECT_TRUE(desk_->IsInputEnabled());
    EXPECT_EQ(TakeSent(), Lines{});

    struct Case {
        int kind;
        const char* line;
    };
    const Case cases[] = {{3, "COMMAND CHESS 1 7 MOVE a6 a7 H"}, {0, "COMMAND CHESS 1 7 MOVE a6 a7 D"},
                          {2, "COMMAND CHESS 1 7 MOVE a6 a7 S"}, {4, "COMMAND CHESS 1 7 MOVE a6 a7 L"}};
    for (const Case& c : cases) {
        Drag(CellCentre(0, 1), CellCentre(0, 0));
        EXPECT_EQ(TakeCalls("ShowTransformDialog"), Lines{"ShowTransformDialog()"}) << c.kind;
        // The letter appended is the chosen kind's letter from "DPSHLK". The squares read a6 and
        // a7 because SquareText counts the rank one lower.
        EXPECT_TRUE(desk_->PromotionChosen(c.kind));
        EXPECT_EQ(TakeSent(), Lines{c.line});
    }
    testenv::Pump(20);
    const POINT pawn = CellCentre(0, 1);
    // The server never answered, so the pawn still stands on a7 in its own colour, and the a8 mark
    // has been removed.
    EXPECT_EQ(ClientPixel(pawn.x, pawn.y), ColourOf(chessskin::FigureColour(chess_->GetFigure(0, 1)->Kind)));
    EXPECT_EQ(ClientPixel(mark.x, mark.y), ColourOf(chessskin::kSquareLight));
}

}
