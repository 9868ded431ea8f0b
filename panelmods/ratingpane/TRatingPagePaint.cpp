/*
 * Draws the rating page: a bordered background, then a band with a two-column table of the chosen
 * kind's values, then a band with a grid of tournament rows. PaintRatings returns the bottom of
 * its table, where the tournaments band begins. Text goes through Text as one vertically centred
 * line. GDI objects are selected through TSelection, so each one is put back when its scope ends.
 * Until data has arrived only the background is drawn.
 */
#include "ModuleInstance.h"
#include "PageDrawing/TRectHelpers.h"
#include "TRatingPage.h"
#include "stdStringUtils.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

using namespace stdstr;

namespace {

const int BandHeight = 24;
const int TournamentRowHeight = 13;
// Percentages of the grid width for name, date, rating and place.
const int TournamentWidths[TRatingValues::TournamentColumns] = {40, 25, 20, 15};
const COLORREF Green = RGB(0, 128, 0);
const COLORREF Red = RGB(255, 0, 0);
// Resource IDs of the arrow bitmaps in this module.
const WORD ArrowUp = 101;
const WORD ArrowDown = 102;

// One object selected into a DC for a drawing step, the previous one put back after it.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : m_DC(dc), m_Previous(SelectObject(dc, object)) {}
    ~TSelection() { SelectObject(m_DC, m_Previous); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC m_DC;
    HGDIOBJ m_Previous;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void Text(HDC dc, const char* text, RECT rect, UINT format)
{
    DrawTextA(dc, text, -1, &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}

void TRatingPage::Paint()
{
    if (!m_Window)
        return;
    GdiScope::TPaintCycle cycle(m_Window);
    const HDC dc = cycle.Begin();
    if (!dc)
        return;
    RECT client;
    GetClientRect(m_Window, &client);
    {
        // The brush and pen are scoped to this block, so the frame's objects are put back before
        // the tables draw.
        TSelection brush(dc, m_Gdi.PageBrush());
        TSelection pen(dc, m_Gdi.BorderPen());
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
    }
    if (m_DataArrived == 0)
        return;
    // The DC's text colour and mode are restored after both tables.
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = GetTextColor(dc);
    PaintTournaments(dc, client, PaintRatings(dc, client));
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

void TRatingPage::DrawBand(HDC dc, RECT band, const char* title)
{
    FillRect(dc, &band, m_Gdi.BandBrush());
    TCanvasTbl canvas(dc);
    // Only the lower half of the band gets the gradient over the flat fill.
    TRect lower(band.left, band.top + BandHeight / 2, band.right, band.bottom);
    canvas.DrawGradient(&lower);
    {
        TSelection pen(dc, m_Gdi.BorderPen());
        Line(dc, band.left, band.top, band.right, band.top);
        Line(dc, band.left, band.bottom - 1, band.right, band.bottom - 1);
    }
    band.left += 8;
    SetTextColor(dc, RGB(0, 0, 0));
    Text(dc, title, band, DT_LEFT);
}

int TRatingPage::PaintRatings(HDC dc, const RECT& client)
{
    RECT b = client;
    // For a client 0 to 300 wide, the inset gives 3 to 297 and the widening gives 1 to 299.
    TRectHelpers::Inflate(b, -3, -3);
    b.bottom = b.top + BandHeight;
    TRectHelpers::Inflate(b, 2, 0);
    DrawBand(dc, b, "Рейтинги");

    TRectHelpers::Inflate(b, -4, 0);
    TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    TSelection pen(dc, m_Gdi.GridPen());
    TRectHelpers::Offset(b, 2, 2);
    SIZE digits{};
    GetTextExtentPoint32A(dc, "123", 3, &digits);
    // The line height is the digit height plus 2.
    const int lh = digits.cy + 2;
    b.right -= 4;

    // The value column starts at the table's midpoint. With b from 7 to 293, middle = 293 - 286 /
    // 2 = 150.
    const int middle = b.right - TRectHelpers::Width(b) / 2;
    RECT L;
    TRectHelpers::Set(L, b.left + 4, b.bottom, b.right, b.bottom + lh);
    RECT V = L;
    V.left = middle + 4;

    // With no ratings the pane holds two lines for the notice. Otherwise it holds one line per
    // label row that is still visible; SetLabels hides TableSize and Trend.
    int rows = 2;
    if (m_Values.HasRatings()) {
        rows = 0;
        for (int row = 0; row < RatingRow::Count; ++row)
            rows += m_Values.Rating(row, 0).Visible ? 1 : 0;
    }
    RECT pane{b.left, b.bottom, b.right, b.bottom + lh * rows};
    FillRect(dc, &pane, m_Gdi.PaneBrush());

    if (m_Values.HasRatings()) {
        for (int row = 0; row < RatingRow::Count; ++row) {
            const CStringAttr& label = m_Values.Rating(row, 0);
            if (!label.Visible)
                continue;
            // The label comes from column 0, and the value and its colour from the chosen kind's
            // column.
            const CStringAttr& value = m_Values.Rating(row, m_Column);
            Line(dc, b.left, L.top, b.right, L.top);
            SetTextColor(dc, value.Colour);
            RECT labelPlace = L;
            TRectHelpers::Offset(labelPlace, label.Indent, 0);
            Text(dc, label.Text.CStr(), labelPlace, DT_LEFT);
            Text(dc, value.Text.CStr(), V, DT_LEFT);
            // The position row also shows the hidden Trend row's value at its right edge, when
            // that value is non-zero.
            if (row == RatingRow::Position) {
                const int trend = TextToInt(m_Values.Rating(RatingRow::Trend, m_Column).Text);
                if (trend != 0)
                    DrawTrendMark(dc, V, lh, trend);
            }
            TRectHelpers::Offset(L, 0, lh);
            TRectHelpers::Offset(V, 0, lh);
        }
        // The divider runs from the pane top to below the last row.
        Line(dc, middle, b.bottom, middle, L.top);
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
        Text(dc, "Не рейтингуется", RECT{L.left, L.top, V.right, L.top + 2 * lh}, DT_CENTER);
        TRectHelpers::Offset(L, 0, 2 * lh);
        TRectHelpers::Offset(V, 0, 2 * lh);
    }
    Line(dc, b.left, L.top, b.right, L.top);
    Line(dc, b.left, b.bottom, b.left, L.top);
    Line(dc, b.right - 1, b.bottom, b.right - 1, L.top);
    // V.top now equals L.top, the bottom of the last row.
    return V.top;
}

void TRatingPage::PaintTournaments(HDC dc, const RECT& client, int top)
{
    RECT t = client;
    t.top = top;
    // The tournaments band is 2 pixels in from the sides and 7 pixels below the ratings table.
    TRectHelpers::Inflate(t, -2, -7);
    t.bottom = t.top + BandHeight;
    DrawBand(dc, t, "Турниры");

    RECT T = t;
    TRectHelpers::Offset(T, 2, 2);
    TRectHelpers::Offset(T, 0, BandHeight);
    T.bottom = T.top + 14;
    T.left = t.left + 6;
    T.right = t.right - 6;
    TSelection brush(dc, m_Gdi.PaneBrush());
    TSelection pen(dc, m_Gdi.GridPen());
    TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int count = m_Values.TournamentCount();
    if (count == 0) {
        T.bottom = T.top + 28;
        Rectangle(dc, T.left, T.top, T.right, T.bottom);
        SetTextColor(dc, RGB(0, 0, 0));
        Text(dc, "Не принимал участия в турнирах", T, DT_CENTER);
        return;
    }
    const int y0 = T.top;
    // There are count + 1 rectangles, the header plus one per tournament. They step 13 pixels but
    // are 14 tall, so neighbouring borders overlap by one pixel.
    for (int row = 0; row <= count; ++row) {
        const int y = y0 + TournamentRowHeight * row;
        Rectangle(dc, T.left, y, T.right, y + T.bottom - T.top);
    }
    const int width = TRectHelpers::Width(T);
    int x = 0;
    for (int column = 0; column < TRatingValues::TournamentColumns; ++column) {
        const int w = width * TournamentWidths[column] / 100;
        // Column edges follow the running percentages, and the last edge is forced to width - 1.
        // For a width of 280 the edges fall at 112, 182, 238 and 279.
        x = column == TRatingValues::TournamentColumns - 1 ? width - 1 : x + w;
        Line(dc, T.left + x, y0, T.left + x, y0 + TournamentRowHeight * (count + 1));
        for (int row = 0; row <= count; ++row) {
            const CStringAttr& cell = m_Values.Tournament(row, column);
            const int y = y0 + TournamentRowHeight * row;
            // Only the first column of the data rows is left-aligned; the header rows are centred
            // by SetLabels.
            const bool centred = cell.Centred || column > 0;
            SetTextColor(dc, cell.Colour);
            Text(dc, cell.Text.CStr(), RECT{T.left + x - w + 3, y, T.left + x, y + TournamentRowHeight},
                 centred ? DT_CENTER : DT_LEFT);
        }
    }
}

void TRatingPage::DrawTrendMark(HDC dc, const RECT& value, int lineHeight, int trend)
{
    const COLORREF previousColour = SetTextColor(dc, trend > 0 ? Green : Red);
    // If loading the arrow throws, arrowWidth stays 0 and the text moves in by only 3 pixels.
    int arrowWidth = 0;
    try {
        TBitmapTbl arrow;
        arrow.LoadFromResource(trend > 0 ? ArrowUp : ArrowDown, dc, ModuleInstance);
        arrow.SetTransparent(true);
        arrowWidth = arrow.GetWidth();
        const int x = value.right - arrowWidth - 2;
        const int y = value.top + lineHeight / 2 - arrow.GetHeight() / 2 + 1;
        TRect place(x, y, x + arrowWidth, y + arrow.GetHeight());
        TCanvasTbl canvas(dc);
        canvas.DrawWholeBitmap(&place, &arrow);
    } catch (const EBaseGraphicsException&) {
        // Without its arrow the trend is still written.
    }
    const stdString text = m_Values.Rating(RatingRow::Trend, m_Column).Text;
    RECT place = value;
    place.right -= arrowWidth + 3;
    TSelection font(dc, m_Gdi.TrendFont());
    // A positive trend gets a leading plus; any other trend is written as received.
    Text(dc, (trend > 0 ? "+" + text : text).CStr(), place, DT_RIGHT);
    SetTextColor(dc, previousColour);
}
