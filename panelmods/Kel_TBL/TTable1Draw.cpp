/*
 * Paints a table card. Draw saves the DC's font, text colour and viewport origin, and paints the
 * header and title in card coordinates. It then moves the origin down by the header, so that the
 * body, the players or information view and the buttons are drawn in the body coordinates of
 * TResources. All three saved values are put back at the end. DrawPlayers also records each seat's
 * rectangle, shifted back into card coordinates, for SeatAt's hit tests.
 */
#include "TTable1.h"

#include "stdStringUtils.h"

namespace {

// Must equal the header height in TTable1.cpp, where clicks are shifted by the same amount.
const int kHeaderHeight = 17;
const COLORREF kSeatShadow = 0xD2C1A8;
const COLORREF kButtonText = 0x141414;
const COLORREF kButtonTextOff = 0x808080;
const UINT kLine = DT_SINGLELINE | DT_VCENTER;

// The picture at the point, through its mask; nothing for a picture that did not load.
void DrawPicture(TCanvasTbl* canvas, TBitmapTbl& picture, int x, int y)
{
    if (!picture.GetBitmapDC())
        return;
    TRect place(x, y, 0, 0);
    canvas->DrawWholeBitmap(&place, &picture);
}

// One row of a strip of rows, copied with the canvas's copy mode.
void DrawRow(TCanvasTbl* canvas, TBitmapTbl& strip, const TRect& place, int row)
{
    if (!strip.GetBitmapDC())
        return;
    TRect target = place;
    TRect source(0, row * place.Height(), place.Width(), (row + 1) * place.Height());
    canvas->BitBlt(&target, &strip, &source);
}

void Text(TCanvasTbl* canvas, const stdString& text, TRect rect, UINT format, COLORREF colour)
{
    canvas->DrawShadowText(text, &rect, format, colour, 0, false);
}

void ShadowText(TCanvasTbl* canvas, const stdString& text, TRect rect, UINT format, COLORREF colour)
{
    canvas->DrawShadowText(text, &rect, format, colour, kSeatShadow, true);
}

TRect Moved(TRect rect, const TPoint& by)
{
    OffsetRect(&rect, by.x, by.y);
    return rect;
}

}

void TTable1::Draw(TCanvasTbl* canvas)
{
    TResources& res = *m_Resources;
    const HDC dc = canvas->GetHandle();
    // The font, text colour and origin are saved here and put back at the end of Draw.
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF textColour = canvas->GetTextColor();
    POINT origin;
    canvas->GetViewportOrg(&origin);

    // The header strip's second row marks a Waiting table; every other state uses the first row.
    const int headerRow = m_Data.state == TTableData::Waiting ? 1 : 0;
    // Example: a card 132 wide and a header 107 wide give a left edge of 66 - 53 = 13.
    const int headerLeft = Width() / 2 - res.headerSize.cx / 2;
    DrawRow(canvas, res.tableHeader, TRect(headerLeft, 0, headerLeft + res.headerSize.cx, res.headerSize.cy),
            headerRow);
    canvas->SetBkMode(TRANSPARENT);
    // The title spans the whole card from y 1 and is top-aligned, so it sits over the header row.
    Text(canvas, m_Title, TRect(0, 1, Width(), Height()), DT_CENTER, res.titleColour);

    // From here on, y 0 is the body's top, 17 pixels down the card.
    canvas->OffsetViewportOrg(0, kHeaderHeight, nullptr);
    DrawPicture(canvas, res.tablePicture, 0, 0);
    // The kind text appears only once a table is Waiting or later, and uses the normal font.
    if (m_Data.state >= TTableData::Waiting) {
        canvas->SelectObject(res.NormalFont());
        Text(canvas, m_Data.kindText, res.kindTextRect, kLine, res.kindTextColour);
    }
    if (m_View == PlayersView)
        DrawPlayers(canvas);
    else
        DrawInfo(canvas);
    DrawButtons(canvas);

    canvas->SelectObject(font);
    canvas->SetTextColor(textColour);
    canvas->SetViewportOrg(origin.x, origin.y, nullptr);
}

void TTable1::DrawPlayers(TCanvasTbl* canvas)
{
    TResources& res = *m_Resources;
    // Empty and Conventions show only a word across the panel, and they return before any seat
    // rectangle is stored.
    if (m_Data.state == TTableData::Empty) {
        Text(canvas, "Свободно", res.panelRect, DT_CENTER | kLine, res.titleColour);
        return;
    }
    if (m_Data.state == TTableData::Conventions) {
        ShadowText(canvas, "Конвенции", res.panelRect, DT_CENTER | kLine, res.titleColour);
        return;
    }
    DrawPicture(canvas, res.playersPanel, res.panelRect.left, res.panelRect.top);
    canvas->SelectObject(res.MediumFont());
    for (int i = 0; i < 2; ++i) {
        TPlayer& seat = m_Data.seats[i];
        // Seat rectangles are relative to the panel, so they are moved by the panel's corner.
        const TRect rect = Moved(res.seatRects[i], res.panelRect.TopLeft());
        if (seat.status != 0)
            Text(canvas, seat.name, rect, DT_LEFT | kLine, res.titleColour);
        else
            ShadowText(canvas, "[Свободно]", rect, DT_LEFT | kLine, res.titleColour);
        // Example: seat 0's (36,9,124,43) moved by (4,20) is (40,29,128,63), and it is stored as
        // (40,46,128,80) to match card coordinates.
        seat.seatRect = TSeatRect{rect.left, rect.top + kHeaderHeight, rect.right, rect.bottom + kHeaderHeight};
    }
}

void TTable1::DrawInfo(TCanvasTbl* canvas)
{
    TResources& res = *m_Resources;
    DrawPicture(canvas, res.infoPanel, res.panelRect.left, res.panelRect.top);
    canvas->SelectObject(res.MediumFont());
    const std::vector<TInfoRow> rows = m_Data.InfoRows();
    const TPoint corner = res.panelRect.TopLeft();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Example: row 2 lies 32 below the panel's top, so its label rectangle is (8,62,75,76).
        const TPoint row(corner.x, corner.y + static_cast<int>(i) * res.infoRowStep);
        Text(canvas, rows[i].label, Moved(res.infoLabelRect, row), DT_LEFT | kLine, res.titleColour);
        Text(canvas, rows[i].value, Moved(res.infoValueRect, row), DT_CENTER | kLine, res.titleColour);
    }
}

void TTable1::DrawButtons(TCanvasTbl* canvas)
{
    TResources& res = *m_Resources;
    canvas->SelectObject(res.MediumFont());
    const int top = res.buttonsRect.top;
    // Both buttons share the band's top and the button size: with a size 52 wide, "Инфо" spans x
    // 73 to 125 and "Общая" spans x 20 to 72.
    const TRect info(73, top, 73 + res.buttonSize.cx, top + res.buttonSize.cy);
    const TRect common(20, top, 20 + res.buttonSize.cx, top + res.buttonSize.cy);
    // Row 0 of the strip goes to the button of the current view, and row 1 to the other button.
    DrawRow(canvas, res.tabButtons, info, m_View == InfoView ? 0 : 1);
    // The information label is greyed before Waiting, when OnMouseUp does not switch views.
    Text(canvas, "Инфо", info, DT_CENTER | kLine,
         m_Data.state >= TTableData::Waiting ? kButtonText : kButtonTextOff);
    DrawRow(canvas, res.tabButtons, common, m_View == PlayersView ? 0 : 1);
    Text(canvas, "Общая", common, DT_CENTER | kLine, kButtonText);
}
