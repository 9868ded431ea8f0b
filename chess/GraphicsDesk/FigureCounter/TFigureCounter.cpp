/*
 * Draws the captured figures of one colour from the skin's picture sheet, each kind with its count
 * beside it, in two columns inside a captioned frame. AddFigure, Clear and SetSkin only change
 * state and invalidate. Paint redraws everything from that state and records each picture's
 * rectangle through SetIndex.
 */
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/DcState/TDcState.h"

TFigureCounter::TFigureCounter(TComponent* owner, TWinControl* parent) : TPanelTbl(owner, parent) {}

void TFigureCounter::SetSkin(const TFigureCounterSkin& skin)
{
    skin_ = skin;
    Invalidate();
}

void TFigureCounter::AddFigure(int kind)
{
    ++counts_[kind].Count;
    Invalidate();
}

void TFigureCounter::Clear()
{
    TBeatsCounter::ClearRow(counts_);
    for (TCell& cell : cells_)
        cell.Drawn = false;
    Invalidate();
}

void TFigureCounter::SetIndex(int kind, const TRect& rect)
{
    if (kind < 0 || kind >= FigureKindCount)
        throw TExcInvalidIndex(-1, "method: TGraphicsBeatCnt::SetIndex ;line: 20 ;file: "
                                   "chess\\GraphicsDesk\\FigureCounter\\TFigureCounter");
    cells_[kind].Rect = rect;
    cells_[kind].Drawn = true;
}

void TFigureCounter::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TPanelTbl::Paint(sender, canvas, rect);
    if (!skin_.Figures)
        return;
    // The guard puts back the font, colours and background mode that the two paint steps below
    // change.
    TDcState state(canvas->GetHandle());
    canvas->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    PaintFigures(canvas);
    PaintFrame(canvas);
}

void TFigureCounter::PaintFigures(TCanvasTbl* canvas)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    const int level = skin_.Figures->GetLevelBySize(SIZE{width / 3, height / 3});
    const SIZE figure = skin_.Figures->GetLevelSize(level);
    const int rowStep = (height - 5) / 3;
    const int columnStep = width / 2;
    // Example for a 120 x 90 panel and a 30 x 30 picture: row step 28, column step 60, first top
    // 5, first left 8.
    const int top = (height / 3) / 2 - figure.cy / 2 + 5;
    int x = width / 4 - figure.cx / 2 - 7;
    int y = top;
    canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextColor(skin_.TextColour);
    int drawn = 0;
    for (int kind = 0; kind < FigureKindCount; ++kind) {
        const int count = counts_[kind].Count;
        int index;
        // Present kinds use row kind + 6 x colour, so black's kind 2 is row 8. Absent kinds use 12
        // + kind when they are shown, and otherwise leave no gap.
        if (count > 0)
            index = kind + 6 * skin_.Colour;
        else if (skin_.ShowEmpty)
            index = 12 + kind;
        else
            continue;
        TRect dest(x, y, x + figure.cx, y + figure.cy);
        TRect source;
        try {
            skin_.Figures->GetBitmapRect(index, level, &source);
            canvas->DrawBitmap(&dest, skin_.Figures->GetBitmap(), &source);
        } catch (...) {
            // A sheet without the picture: its place stays empty.
        }
        SetIndex(kind, dest);
        if (count > 0) {
            const bcbAnsiString text(count);
            canvas->TextOut(dest.right, dest.top + 5, text.CStr(), text.Length());
        }
        y += rowStep;
        // drawn counts only pictures placed, so the column changes after the third shown picture,
        // not after the third kind.
        if (drawn == 2) {
            x += columnStep;
            y = top;
        }
        ++drawn;
    }
}

void TFigureCounter::PaintFrame(TCanvasTbl* canvas)
{
    if (!skin_.Frame)
        return;
    const bcbAnsiString caption = skin_.Colour == 0 ? " Белые фигуры " : " Черные фигуры ";
    const int captionHeight = canvas->TextHeight(caption);
    TRect frame(3, 3, ClientWidth() - 3, ClientHeight() - 3);
    // Lowering the frame by half the caption height less 4 runs its top edge through the caption
    // band; with 16-pixel text the frame starts at 7.
    frame.top += captionHeight / 2 - 4;
    skin_.Frame->Draw(canvas->GetHandle(), frame.left, frame.top, frame.Width(), frame.Height());
    canvas->SetBkMode(OPAQUE);
    canvas->SetBkColor(skin_.CaptionBackColour);
    canvas->SetTextColor(skin_.TextColour);
    TRect band(10, 0, ClientWidth(), captionHeight);
    canvas->DrawText(caption, &band, DT_SINGLELINE | DT_VCENTER);
}
