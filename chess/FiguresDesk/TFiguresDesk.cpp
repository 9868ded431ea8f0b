/*
 * Draws the chess board inside a skinned frame with file and rank labels. It lets the user drag a
 * figure to one of its permitted targets, and slides moves made elsewhere to their squares with
 * sprites. The board model lives in window_, which supplies the figures, the game state, TryMove,
 * locking and LandMove; this panel only shows it. A pick stores the figure and its square, creates
 * a drag sprite and captures the mouse. Drop either asks window_ to make the move or, for a
 * promotion, turns input off until PromotionChosen. AnimateMove locks the model and records a
 * flight, and the shared timer task ticks all sprites until each finished one lands through Land.
 */
#include "FiguresDesk/TFiguresDesk.h"
#include "FiguresDesk/TAnimationTask.h"
#include "FiguresDesk/TTimerResolution.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "GraphicsDesk/TGraphicsDesk.h"
#include "TPanelTbl/BorderFrame.h"
#include <algorithm>

using FiguresDesk::ENotField;
using FiguresDesk::THeldMessages;
using FiguresDesk::TFigureMoveUnit;

namespace {

const int kCells = 8;
// The designed pace of a sliding figure: 4 pixels every 8 ms, from a task 10 ms away.
const int kStepInterval = 8;
const int kStepPixels = 4;
const int kStartDelay = 10;

// Dispatches the application's queued messages, as its own loop would; the end of the program is
// held back until the figures land, and ends the pass.
void PumpMessages(THeldMessages& held)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit is not dispatched. It is kept in held and posted again by its destructor once
        // the pass is over.
        if (msg.message == WM_QUIT) {
            held.Quit = true;
            held.QuitCode = msg.wParam;
            return;
        }
        Application->ProcessMessage(msg);
    }
}

bool Meets(const TRect& a, const TRect& b)
{
    // The rectangles are half-open: two that only touch at an edge do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

char PromotionLetter(int kind)
{
    // Maps a kind to the letter that PromotionKindOfLetter reads back. Kinds 1 and 5 and any
    // others give 0, which LandMove does not promote.
    switch (kind) {
    case 0:
        return 'D';
    case 2:
        return 'S';
    case 3:
        return 'H';
    case 4:
        return 'L';
    default:
        return 0;
    }
}

}

FiguresDesk::THeldMessages::~THeldMessages()
{
    // This is the only place the held quit reaches the queue again.
    if (Quit)
        PostQuitMessage(static_cast<int>(QuitCode));
}

TFiguresDesk::TFiguresDesk(TComponent* owner, TWinControl* parent, TGraphicsDesk* window)
    : TPanelTbl(owner, parent), window_(window)
{
    SetBackBuffer(false);
    OnMouseDown = TMouseEvent(this, &TFiguresDesk::DeskMouseDown);
    OnMouseMove = TMouseMoveEvent(this, &TFiguresDesk::DeskMouseMove);
    OnMouseUp = TMouseEvent(this, &TFiguresDesk::DeskMouseUp);
    // The task keeps this window's timer for the panel's whole life, and its firing goes to
    // AnimationTimer.
    animationTask_.reset(new TAnimationTask(Handle(), Timer::TFireEvent(this, &TFiguresDesk::AnimationTimer)));
}

TFiguresDesk::~TFiguresDesk() = default;

void TFiguresDesk::SetSkin(const TFiguresDeskSkin& skin)
{
    skin_ = skin;
    // A new skin may have its pictures again, so a missing picture is reported again.
    skinReported_ = false;
    TMessage size{WM_SIZE, 0, 0, 0};
    // WMSize is called directly so that the levels and cell sizes follow the new skin before the
    // frame is redrawn.
    WMSize(size);
    UpdateFrame(this);
    Invalidate();
}

void TFiguresDesk::SetFlipped(bool flipped)
{
    // A pick and any flights are ended first, because both hold cell positions in the old
    // orientation.
    CancelPick();
    LandFlights();
    flipped_ = flipped;
    UpdateFrame(this);
    Invalidate();
}

void TFiguresDesk::SetInputEnabled(bool enabled)
{
    inputEnabled_ = enabled;
    if (!enabled)
        CancelPick();
}

void TFiguresDesk::RefreshBoard()
{
    Invalidate();
    Update();
}

TPoint TFiguresDesk::FrameOffset() const
{
    if (!skin_.Frame)
        return TPoint(0, 0);
    return TPoint(skin_.Frame->PieceWidth + labelWidth_, skin_.Frame->PieceHeight + labelHeight_);
}

TPoint TFiguresDesk::FrameFor(SIZE cell) const
{
    if (!skin_.Frame)
        return TPoint(0, 0);
    SIZE label{0, 0};
    if (skin_.Labels)
        label = skin_.Labels->GetLevelSize(skin_.Labels->GetLevelBySize(SIZE{cell.cx / 4, cell.cy / 4}));
    return TPoint(skin_.Frame->PieceWidth + label.cx, skin_.Frame->PieceHeight + label.cy);
}

void TFiguresDesk::FitBounds(TRect& rect) const
{
    if (!skin_.Squares)
        return;
    const int width = rect.Width();
    const int height = rect.Height();
    const TPoint frame = FrameOffset();
    // Example: 600x500 with a 20x15 frame gives min(560, 470) / 9 = 52 as the side passed to the
    // skin, whose level then sets the real cell size.
    const int side = std::max(0, int(std::min(width - 2 * frame.x, height - 2 * frame.y) / 9));
    const SIZE cell = skin_.Squares->GetLevelSize(skin_.Squares->GetLevelBySize(SIZE{side, side}));
    // The frame around the chosen cells, with the labels those cells will have, so that the
    // board fills the rectangle it is given.
    const TPoint chosen = FrameFor(cell);
    const int fitWidth = kCells * cell.cx + 2 * chosen.x;
    const int fitHeight = kCells * cell.cy + 2 * chosen.y;
    // Centred within 0..width and 0..height, not within the old left and top. A width of 600 with
    // fitWidth 480 gives left 60 and right 540.
    rect.left = width / 2 - fitWidth / 2;
    rect.top = height / 2 - fitHeight / 2;
    rect.right = rect.left + fitWidth;
    rect.bottom = rect.top + fitHeight;
}

TDeskPos TFiguresDesk::ViewToBoard(int x, int y) const
{
    TDeskPos cell;
    // Flipping mirrors both axes, so view cell (0,0) becomes file 7, row 7. The mapping is its own
    // inverse, so CellRect also uses it to go from board to view.
    cell.File = (unsigned char)(flipped_ ? kCells - 1 - x : x);
    cell.Row = (unsigned char)(flipped_ ? kCells - 1 - y : y);
    return cell;
}

TDeskPos TFiguresDesk::PointToCell(int x, int y) const
{
    // x equal to boardWidth_ passes this check but gives column 8, which the second check catches.
    if (cellWidth_ <= 0 || cellHeight_ <= 0 || x < 0 || y < 0 || x > boardWidth_ || y > boardHeight_)
        throw ENotField();
    const int column = x / cellWidth_;
    const int row = y / cellHeight_;
    if (column >= kCells || row >= kCells)
        throw ENotField();
    return ViewToBoard(column, row);
}

TRect TFiguresDesk::CellRect(const TDeskPos& cell) const
{
    if (cell.File >= kCells || cell.Row >= kCells)
        throw ENotField();
    const TDeskPos view = ViewToBoard(cell.File, cell.Row);
    return TRect(view.File * cellWidth_, view.Row * cellHeight_, (view.File + 1) * cellWidth_,
                 (view.Row + 1) * cellHeight_);
}

void TFiguresDesk::InvalidateCell(const TDeskPos& cell)
{
    // Squares off the board are ignored.
    try {
        const TRect rect = CellRect(cell);
        InvalidateRect(Handle(), &rect, FALSE);
    } catch (const ENotField&) {
    }
}

void TFiguresDesk::InvalidateTargets(const TFigure* figure)
{
    if (!figure)
        return;
    for (const TMoveUnit& move : figure->Moves)
        InvalidateCell(move.To);
}

bool TFiguresDesk::ImageRect(const TImageLevel* images, int index, int level, TRect& rect)
{
    try {
        if (!images)
            throw EOutOfRegion();
        images->GetBitmapRect(index, level, &rect);
        // A zero-sized picture counts as missing but is not reported; only a thrown exception is
        // reported.
        return rect.Width() > 0 && rect.Height() > 0;
    } catch (...) {
        // Reported once per skin, and SetSkin clears the flag.
        if (!skinReported_) {
            skinReported_ = true;
            window_->ShowError("Method: TFiguresDesk::Paint\nReason: The skin lacks a picture of the board",
                               "Внутренняя ошибка");
        }
        return false;
    }
}

void TFiguresDesk::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        // The sizes are worked out again before the base handler runs.
        WMSize(message);
        TPanelTbl::Dispatch(message);
        break;
    case WM_PAINT:
        WMPaint(message);
        break;
    case WM_ERASEBKGND:
        // A nonzero result tells Windows the background is handled; PaintCell paints the cells.
        message.Result = 1;
        break;
    case WM_NCCALCSIZE:
        WMNCCalcSize(message);
        break;
    case WM_NCPAINT:
        WMNCPaint(message);
        break;
    case WM_LBUTTONUP: {
        // The button's own release of the capture is no loss of it.
        const bool wasReleasing = releasing_;
        releasing_ = true;
        TPanelTbl::Dispatch(message);
        // Restored to its earlier value rather than cleared.
        releasing_ = wasReleasing;
        break;
    }
    case WM_CAPTURECHANGED:
        // A capture taken by another window ends the pick; a capture passed to this window does
        // not.
        if (IsPicked() && !releasing_ && reinterpret_cast<HWND>(message.LParam) != Handle())
            CancelPick();
        TPanelTbl::Dispatch(message);
        break;
    default:
        TPanelTbl::Dispatch(message);
    }
}

void TFiguresDesk::WMSize(TMessage&)
{
    if (!skin_.Frame || !skin_.Figures || !skin_.Labels || !skin_.Squares)
        return;
    // The skin chooses a level for this side. The real cell size comes from that level, so it may
    // differ from side.
    const int side = std::min(ClientWidth(), ClientHeight()) / kCells;
    squaresLevel_ = skin_.Squares->GetLevelBySize(SIZE{side, side});
    const SIZE cell = skin_.Squares->GetLevelSize(squaresLevel_);
    // Sliding sprites run between pixel positions of the old cells, so they land at once when the
    // cell size changes.
    if (cell.cx != cellWidth_ || cell.cy != cellHeight_)
        LandFlights();
    cellWidth_ = cell.cx;
    cellHeight_ = cell.cy;
    // Labels take the level that fits a quarter of a cell.
    labelsLevel_ = skin_.Labels->GetLevelBySize(SIZE{cellWidth_ / 4, cellHeight_ / 4});
    const SIZE label = skin_.Labels->GetLevelSize(labelsLevel_);
    labelWidth_ = label.cx;
    labelHeight_ = label.cy;
    figuresLevel_ = skin_.Figures->GetLevelBySize(cell);
    boardWidth_ = kCells * cellWidth_;
    boardHeight_ = kCells * cellHeight_;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE for the new frame, and sizing_ stops a
    // WM_SIZE sent during that call from repeating the call.
    if (HandleAllocated() && !sizing_) {
        sizing_ = true;
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        sizing_ = false;
    }
}

void TFiguresDesk::WMNCCalcSize(TMessage& message)
{
    if (!skin_.Frame) {
        DefaultHandler(message);
        return;
    }
    // The client area shrinks by the frame and a label on each side. The board's top left is then
    // the client origin, which is why cell rectangles start at 0.
    RECT* rect = reinterpret_cast<RECT*>(message.LParam);
    const TPoint frame = FrameOffset();
    rect->left += frame.x;
    rect->right -= frame.x;
    rect->top += frame.y;
    rect->bottom -= frame.y;
    // A window smaller than twice the frame gets an empty client area rather than a negative one.
    if (rect->right < rect->left)
        rect->right = rect->left;
    if (rect->bottom < rect->top)
        rect->bottom = rect->top;
    message.Result = 0;
}

void TFiguresDesk::WMNCPaint(TMessage& message)
{
    if (!skin_.Frame || !skin_.Labels) {
        DefaultHandler(message);
        return;
    }
    RECT window;
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    BorderFrame::TNonClientDC dc(Handle());
    if (!dc.Get())
        return;
    // The labels are see-through: what was drawn under them before, the labels of the board
    // before it turned among it, is painted over first.
    PaintLabelBand(dc.Get(), window);
    TCanvasTbl canvas(dc.Get());
    // The frame is drawn inside the label band, set in by one label size on each side.
    skin_.Frame->Draw(dc.Get(), labelWidth_, labelHeight_, width - 2 * labelWidth_, height - 2 * labelHeight_);
    PaintLabels(canvas, width, height);
    canvas.Reset();
    message.Result = 0;
}

void TFiguresDesk::PaintLabelBand(HDC dc, const RECT& window)
{
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    TPanelTbl* panel = dynamic_cast<TPanelTbl*>(Parent());
    POINT corner{window.left, window.top};
    if (panel)
        ScreenToClient(panel->Handle(), &corner);
    // Four strips: the top and bottom run the full width and the sides fill the space between
    // them, so each corner is covered once.
    const TRect band[] = {TRect(0, 0, width, labelHeight_), TRect(0, height - labelHeight_, width, height),
                          TRect(0, labelHeight_, labelWidth_, height - labelHeight_),
                          TRect(width - labelWidth_, labelHeight_, width, height - labelHeight_)};
    for (const TRect& rect : band)
        if (!panel || !panel->DrawBackground(dc, rect, TPoint(corner.x + rect.left, corner.y + rect.top)))
            GdiScope::FillSolid(dc, rect, skin_.Frame->Color);
}

void TFiguresDesk::PaintLabels(TCanvasTbl& canvas, int width, int height)
{
    const TPoint origin = FrameOffset();
    for (int i = 0; i < kCells; ++i) {
        TRect source;
        // Pictures 0 to 7 are the file labels, reversed when the board is flipped. Each is centred
        // over its column at the top and the bottom.
        if (ImageRect(skin_.Labels, flipped_ ? kCells - 1 - i : i, labelsLevel_, source)) {
            const int left = origin.x + i * cellWidth_ + cellWidth_ / 2 - source.Width() / 2;
            TRect upper(left, 0, left + source.Width(), source.Height());
            TRect lower(left, height - source.Height(), left + source.Width(), height);
            canvas.DrawBitmap(&upper, skin_.Labels->GetBitmap(), &source);
            canvas.DrawBitmap(&lower, skin_.Labels->GetBitmap(), &source);
        }
        // Pictures 8 to 15 are the rank labels. When not flipped, the top row (i = 0) takes
        // picture 15.
        if (ImageRect(skin_.Labels, kCells + (flipped_ ? i : kCells - 1 - i), labelsLevel_, source)) {
            const int top = origin.y + i * cellHeight_ + cellHeight_ / 2 - source.Height() / 2;
            TRect left(0, top, source.Width(), top + source.Height());
            TRect right(width - source.Width(), top, width, top + source.Height());
            canvas.DrawBitmap(&left, skin_.Labels->GetBitmap(), &source);
            canvas.DrawBitmap(&right, skin_.Labels->GetBitmap(), &source);
        }
    }
}

void TFiguresDesk::WMPaint(TMessage& message)
{
    RECT update;
    // The update area is read before BeginPaint validates it, and is passed to the animators.
    if (GetUpdateRect(Handle(), &update, FALSE))
        animators_.WindowRepainted(true, TRect(update.left, update.top, update.right, update.bottom));
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    if (dc) {
        // The DC is clipped to the update region; every cell meeting its bounds is drawn.
        TCanvasTbl canvas(dc);
        const TRect bounds(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x)
                if (Meets(TRect(x * cellWidth_, y * cellHeight_, (x + 1) * cellWidth_, (y + 1) * cellHeight_), bounds))
                    PaintCell(canvas, x, y);
        canvas.Reset();
    }
    EndPaint(Handle(), &paint);
    message.Result = 0;
}

void TFiguresDesk::PaintCell(TCanvasTbl& canvas, int x, int y)
{
    TRect cell(x * cellWidth_, y * cellHeight_, (x + 1) * cellWidth_, (y + 1) * cellHeight_);
    TRect source;
    // (x + y) % 2 alternates the two square pictures, with picture 0 at the top-left view cell.
    if (ImageRect(skin_.Squares, (x + y) % 2, squaresLevel_, source)) {
        TRect dest(cell.left, cell.top, cell.left + source.Width(), cell.top + source.Height());
        canvas.BitBlt(&dest, skin_.Squares->GetBitmap(), &source);
    }
    const TDeskPos board = ViewToBoard(x, y);
    const TFigure* figure = window_->GetFigure(board.File, board.Row);
    // A figure is left off its square while it is picked, because the drag sprite shows it, and
    // while a flight from that square is still sliding.
    if (figure && !(IsPicked() && figure == pickedFigure_) && !InFlightFrom(board) &&
        ImageRect(skin_.Figures, figure->Kind + 6 * figure->Colour, figuresLevel_, source)) {
        const int left = cell.left + (cellWidth_ - source.Width()) / 2;
        const int top = cell.top + (cellHeight_ - source.Height()) / 2;
        TRect dest(left, top, left + source.Width(), top + source.Height());
        canvas.DrawBitmap(&dest, skin_.Figures->GetBitmap(), &source);
    }
    const auto centred = [&](const TRect& mark) {
        const int left = cell.left + (cellWidth_ - mark.Width()) / 2;
        const int top = cell.top + (cellHeight_ - mark.Height()) / 2;
        return TRect(left, top, left + mark.Width(), top + mark.Height());
    };
    // The marks are combined with SRCAND, and the mode goes back to SRCCOPY at the end.
    canvas.SetCopyMode(SRCAND);
    if (IsPicked()) {
        // Mark 0 covers the picked square, and mark 1 is centred on each permitted target.
        if (board.File == picked_.File && board.Row == picked_.Row && ImageRect(skin_.Marks, 0, squaresLevel_, source)) {
            TRect dest(cell.left, cell.top, cell.left + source.Width(), cell.top + source.Height());
            canvas.DrawBitmap(&dest, skin_.Marks->GetBitmap(), &source);
        }
        for (const TMoveUnit& move : pickedFigure_->Moves)
            if (move.To.File == board.File && move.To.Row == board.Row && ImageRect(skin_.Marks, 1, squaresLevel_, source)) {
                TRect dest = centred(source);
                canvas.BitBlt(&dest, skin_.Marks->GetBitmap(), &source);
                break;
            }
    }
    // A chosen promotion target keeps its mark while the choice is pending.
    if (promotionMark_ && board.File == promotionCell_.File && board.Row == promotionCell_.Row &&
        ImageRect(skin_.Marks, 1, squaresLevel_, source)) {
        TRect dest = centred(source);
        canvas.BitBlt(&dest, skin_.Marks->GetBitmap(), &source);
    }
    canvas.SetCopyMode(SRCCOPY);
}

void TFiguresDesk::DeskMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (button == mbLeft)
        Pick(x, y);
}

void TFiguresDesk::DeskMouseMove(TObject*, TShiftState, int x, int y)
{
    if (inputEnabled_ && dragSprite_)
        dragSprite_->MoveTo(x, y);
}

void TFiguresDesk::DeskMouseUp(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (button == mbLeft)
        Drop(x, y);
}

void TFiguresDesk::Pick(int x, int y)
{
    // Only one pick at a time, and only while the game runs.
    if (!inputEnabled_ || IsPicked() || window_->GetGameState() != gsRunning)
        return;
    TDeskPos cell;
    try {
        cell = PointToCell(x, y);
    } catch (const ENotField&) {
        return;
    }
    TFigure* figure = window_->GetFigure(cell.File, cell.Row);
    if (!figure)
        return;
    pickedFigure_ = figure;
    picked_ = cell;
    picked_.Flag = 1;
    InvalidateTargets(figure);
    InvalidateCell(picked_);
    // Update paints the marks and the now empty square before the sprite saves what lies under it.
    Update();

    // A figure that cannot be dragged is not held.
    TRect source;
    if (!ImageRect(skin_.Figures, figure->Kind + 6 * figure->Colour, figuresLevel_, source)) {
        EndPick();
        return;
    }
    std::unique_ptr<TAnimateTbl> sprite(new TAnimateTbl(Handle()));
    sprite->SetInterval(0);
    sprite->SetBounds(TRect(0, 0, boardWidth_, boardHeight_));
    if (!sprite->SetSprite(Handle(), skin_.Figures->GetBitmap(), &source)) {
        EndPick();
        return;
    }
    const TRect cellRect = CellRect(picked_);
    const int left = cellRect.left + (cellWidth_ - source.Width()) / 2;
    const int top = cellRect.top + (cellHeight_ - source.Height()) / 2;
    // The hot spot keeps the figure at the same offset from the pointer that it had on its square.
    // With the figure's left at 100 and a click at x 110, the offset is -10, so the figure does
    // not jump.
    sprite->SetHotSpot(left - x, top - y);
    sprite->MoveTo(x, y);
    dragSprite_ = sprite.release();
    animators_.Add(dragSprite_);
    // With the capture, Drop sees the release even outside the panel.
    CaptureMouse();
}

void TFiguresDesk::Drop(int x, int y)
{
    if (!inputEnabled_ || !dragSprite_ || !animators_.Remove(dragSprite_, true))
        return;
    dragSprite_ = nullptr;
    // The game may have ended during the drag.
    if (window_->GetGameState() != gsRunning) {
        EndPick();
        return;
    }
    try {
        const TDeskPos target = PointToCell(x, y);
        if (const TFigure* figure = window_->GetFigure(picked_.File, picked_.Row)) {
            for (const TMoveUnit& move : figure->Moves)
                if (move.To.File == target.File && move.To.Row == target.Row && move.Special == 2) {
                    const TDeskPos source = picked_;
                    EndPick();
                    promotionMark_ = true;
                    promotionCell_ = target;
                    promotionFrom_ = source;
                    promotionTo_ = target;
                    inputEnabled_ = false;
                    InvalidateCell(target);
                    InvalidateCell(source);
                    Update();
                    window_->ShowTransformDialog();
                    return;
                }
        }
        TDeskPos from = picked_;
        from.Flag = 0;
        // For a target that is not permitted, TryMove returns false and nothing moves; EndPick
        // then repaints the figure on its square.
        window_->TryMove(from, target, 0, true);
        InvalidateCell(target);
    } catch (const ENotField&) {
    }
    EndPick();
}

void TFiguresDesk::EndPick()
{
    const bool picked = IsPicked();
    if (picked) {
        InvalidateTargets(pickedFigure_);
        InvalidateCell(picked_);
    }
    pickedFigure_ = nullptr;
    picked_ = TDeskPos();
    if (dragSprite_) {
        animators_.Remove(dragSprite_, true);
        dragSprite_ = nullptr;
    }
    // The capture is released only while this panel still holds it.
    if (picked && GetCapture() == Handle())
        ReleaseMouse();
}

void TFiguresDesk::CancelPick()
{
    if (IsPicked() || dragSprite_)
        EndPick();
}

bool TFiguresDesk::PromotionChosen(int kind)
{
    if (promotionMark_) {
        promotionMark_ = false;
        InvalidateCell(promotionCell_);
    }
    inputEnabled_ = true;
    // Kind 1 makes no move, and the move is also dropped when the game is no longer running.
    if (kind != 1 && window_->GetGameState() == gsRunning) {
        InvalidateCell(promotionFrom_);
        InvalidateCell(promotionTo_);
        window_->TryMove(promotionFrom_, promotionTo_, PromotionLetter(kind), true);
    }
    return true;
}

bool TFiguresDesk::InFlightFrom(const TDeskPos& cell) const
{
    for (const TFlight& flight : flights_)
        if (flight.Move->From.File == cell.File && flight.Move->From.Row == cell.Row)
            return true;
    return false;
}

void TFiguresDesk::AnimateMove(const TMoveUnit& move)
{
    SetInputEnabled(false);
    // The lock is undone in Land, once per flight.
    window_->Lock();
    window_->ClearAllowedMoves();
    std::unique_ptr<TFigureMoveUnit> record(new TFigureMoveUnit);
    // The move's fields are copied into the record, which adds the moving figure in Figure.
    static_cast<TMoveUnit&>(*record) = move;
    record->Figure = window_->GetFigure(move.From.File, move.From.Row);
    TFigureMoveUnit* flight = record.get();
    flights_.push_back(TFlight{std::move(record), nullptr});
    // The figure travels with the sprite: its square is drawn empty before the sprite keeps
    // what lies under it.
    InvalidateCell(move.From);
    Update();
    TAnimateTbl* sprite = flight->Figure ? CreateMoveSprite(move.From, move.To) : nullptr;
    // Without a sprite (no figure, no picture, the same square or no timer task) the move lands at
    // once.
    if (!sprite) {
        Land(*TakeFlight(flight));
        return;
    }
    // The sprite's data is the record's address, which MoveFinished passes to TakeFlight.
    sprite->SetData(flight);
    for (TFlight& f : flights_)
        if (f.Move.get() == flight)
            f.Sprite = sprite;
}

TAnimateTbl* TFiguresDesk::CreateMoveSprite(const TDeskPos& from, const TDeskPos& to)
{
    const TFigure* figure = window_->GetFigure(from.File, from.Row);
    TRect source;
    if (!figure || (from.File == to.File && from.Row == to.Row) ||
        !ImageRect(skin_.Figures, figure->Kind + 6 * figure->Colour, figuresLevel_, source))
        return nullptr;
    TRect start, end;
    try {
        start = CellRect(from);
        end = CellRect(to);
    } catch (const ENotField&) {
        return nullptr;
    }
    std::unique_ptr<TAnimateTbl> sprite(new TAnimateTbl(Handle()));
    if (!sprite->SetSprite(Handle(), skin_.Figures->GetBitmap(), &source))
        return nullptr;
    sprite->SetInterval(kStepInterval);
    sprite->SetStepsPerTick(kStepPixels);
    sprite->OnFinish = TAnimateEvent(this, &TFiguresDesk::MoveFinished);
    try {
        // The shared task is started only when none is pending. One run ticks every sprite, so
        // flights added in the meantime are carried along by it.
        animationTask_->Start(kStartDelay);
    } catch (const Timer::ECantAddTask&) {
        return nullptr;
    }
    const int dx = (cellWidth_ - source.Width()) / 2;
    const int dy = (cellHeight_ - source.Height()) / 2;
    // The only path point is the target cell, centred as on the start cell. The sprite covers
    // kStepPixels per tick, one tick every kStepInterval ms.
    sprite->AddPoint(TPointTbl(end.left + dx, end.top + dy));
    sprite->MoveTo(start.left + dx, start.top + dy);
    animators_.Add(sprite.get());
    return sprite.release();
}

void TFiguresDesk::AnimationTimer(Timer::TTimerTask* task)
{
    if (!animationTask_->Is(task))
        return;
    // Dispatched messages may destroy the panel, so members are touched only while alive has not
    // expired.
    const std::weak_ptr<char> alive = life_;
    THeldMessages held;
    try {
        if (RunAnimation(alive, held))
            animationTask_->Done();
    } catch (...) {
        // The moves still sliding land at once, so that the window is not left locked.
        if (!alive.expired()) {
            ticking_ = false;
            animationTask_->Done();
            LandFlights();
        }
        // Rethrown after the cleanup, so the caller still sees the error.
        throw;
    }
}

bool TFiguresDesk::RunAnimation(const std::weak_ptr<char>& alive, THeldMessages& held)
{
    const TTimerResolution resolution;
    for (;;) {
        bool idle = false;
        // While ticking_ is set LandFlights does nothing, so the animators are not changed while
        // Tick walks them.
        ticking_ = true;
        animators_.Tick(idle);
        ticking_ = false;
        // Nothing is left moving, so this run of the task is over.
        if (idle)
            return true;
        PumpMessages(held);
        if (alive.expired())
            return false;
        if (held.Quit) {
            // The program ends: the figures land without sliding.
            LandFlights();
            return true;
        }
        // Waits up to 1 ms for new input before the next tick.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

void TFiguresDesk::MoveFinished(TAnimateTbl* sprite)
{
    // A record that LandFlights has already landed is not found, so no move lands twice.
    std::unique_ptr<TFigureMoveUnit> record = TakeFlight(sprite->GetData());
    if (record)
        Land(*record);
}

std::unique_ptr<TFigureMoveUnit> TFiguresDesk::TakeFlight(const void* flight)
{
    std::unique_ptr<TFigureMoveUnit> taken;
    auto found = std::find_if(flights_.begin(), flights_.end(),
                              [flight](const TFlight& f) { return f.Move.get() == flight; });
    if (found != flights_.end()) {
        taken = std::move(found->Move);
        flights_.erase(found);
    }
    return taken;
}

void TFiguresDesk::Land(const TFigureMoveUnit& move)
{
    // Undoes the Lock that AnimateMove took for this flight.
    window_->Unlock();
    window_->LandMove(move, OnMoveDone);
    // The cells between the two squares: the sprite's last picture, and an en-passant pawn,
    // lie there.
    try {
        const TRect from = CellRect(move.From);
        const TRect to = CellRect(move.To);
        // The bounding rectangle of both cells is repainted, so a diagonal move repaints every
        // cell between them.
        const RECT crossed{std::min(from.left, to.left), std::min(from.top, to.top), std::max(from.right, to.right),
                           std::max(from.bottom, to.bottom)};
        InvalidateRect(Handle(), &crossed, FALSE);
    } catch (const ENotField&) {
        // An off-board square causes a repaint of the whole panel.
        Invalidate();
    }
    Update();
}

void TFiguresDesk::LandFlights()
{
    // Flights during a tick are left for that tick to finish.
    if (ticking_)
        return;
    while (!flights_.empty()) {
        // Each flight leaves the list before it lands, so Land and its callbacks see the list
        // without it.
        TFlight flight = std::move(flights_.front());
        flights_.erase(flights_.begin());
        if (flight.Sprite)
            animators_.Remove(flight.Sprite, true);
        Land(*flight.Move);
    }
}
