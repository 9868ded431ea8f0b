/*
 * Draws a chat list itself. Each item's mark-up is measured once when the item is added, and its
 * height is added to a running total. That total sets the scroll range in ScrollStep units. Paint
 * redraws the items from their stored heights, with the viewport moved up by the pixel offset the
 * scroll position gives. Items are only ever appended.
 */
#include "TChatTbl/TChatTbl.h"

#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"

TChatTbl::TChatTbl(TWinControl* owner) : TScrollWinTbl(owner)
{
    ScrollBar->OnChange = TScrollChangeEvent(this, &TChatTbl::ScrollChanged);
}

void TChatTbl::CreateChatFont()
{
    LOGFONTA font{};
    // A negative height asks for the font's character height rather than its cell height.
    font.lfHeight = -8;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    m_Font.Reset(::CreateFontIndirectA(&font));
}

TRect TChatTbl::TextArea() const
{
    TRect area = ClientRect();
    // Two pixels on the right are left out of the text area.
    area.right -= 2;
    return area;
}

TPoint TChatTbl::LayoutItem(const bcbAnsiString& text, TRect* rect, bool measure, TCanvasTbl* canvas)
{
    // A fresh layout on each call; nothing carries over from one item to the next.
    TFormatTextTbl layout;
    layout.SetText(text);
    return layout.Draw(canvas, rect, measure);
}

void TChatTbl::AddItem(const ChatTbl::TChatItem& item)
{
    TRect text = TextArea();
    ::InflateRect(&text, -1, -1);
    int height;
    {
        GdiScope::TWindowDC dc(Handle());
        TCanvasTbl canvas(dc.Get());
        HGDIOBJ oldFont = m_Font.Get() ? canvas.SelectObject(m_Font.Get()) : nullptr;
        const TPoint end = LayoutItem(item.Text, &text, true, &canvas);
        if (oldFont)
            canvas.SelectObject(oldFont);
        // The height runs from the text top to the last line's bottom, plus one pixel: a top of 1
        // and an end of 37 give 37.
        height = end.y - text.top + 1;
    }
    m_TotalHeight += height;

    const int clientHeight = ClientHeight();
    if (m_TotalHeight > clientHeight) {
        const int excess = m_TotalHeight - clientHeight;
        // A rounded-up division: an excess of 45 with a step of 10 gives a maximum of 5.
        const int max = excess / ScrollStep + (excess % ScrollStep ? 1 : 0);
        ScrollBar->Max = max;
        if (ScrollBar->Position > max)
            ScrollBar->Position = max;
        ScrollBar->Invalidate();
        // Already at the end the bar reports no change: the offset must follow the new bottom anyway.
        if (ScrollBar->Position == max)
            ScrollChanged(max);
        else
            ScrollBar->SetPosition(max, true);
    }
    m_Items.emplace_back(item, height);
    Invalidate();
}

void TChatTbl::ScrollChanged(int position)
{
    // At the maximum, the offset is the exact overshoot rather than a multiple of the step, so the
    // last item ends at the bottom: a total of 245 in a client of 200 gives 45, not 50.
    if (position == ScrollBar->Max)
        m_Offset = m_TotalHeight - ClientRect().bottom;
    else
        m_Offset = position * ScrollStep;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TChatTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TScrollWinTbl::Paint(sender, canvas, rect);
    const int oldMode = canvas->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = m_Font.Get() ? canvas->SelectObject(m_Font.Get()) : nullptr;
    TPoint oldOrigin;
    // Moving the origin up by the offset lets items be drawn at their coordinates in the whole
    // list.
    canvas->SetViewportOrg(0, -m_Offset, &oldOrigin);
    const COLORREF oldColor = canvas->GetTextColor();

    const TRect client = TextArea();
    int top = client.top;
    int bottom = 0;
    for (const ChatTbl::TChatItemEx& item : m_Items) {
        bottom += item.Height;
        // Items that end above the offset are skipped, but their heights still move the top down.
        if (bottom < m_Offset) {
            top += item.Height;
            continue;
        }
        GdiScope::FillSolid(canvas->GetHandle(), TRect(client.left, top, client.right - 2, top + item.Height),
                            item.BackColor);
        canvas->SetTextColor(item.TextColor);
        // The text rectangle reaches the visible bottom in list coordinates.
        TRect text(client.left, top, client.right, client.bottom + m_Offset);
        ::InflateRect(&text, -1, -1);
        LayoutItem(item.Text, &text, false, canvas);
        top += item.Height;
        // Drawing stops after the first item that reaches past the visible bottom.
        if (bottom - m_Offset > client.bottom)
            break;
    }

    // The colour, origin, font and background mode are restored in reverse order of setting.
    canvas->SetTextColor(oldColor);
    canvas->SetViewportOrg(oldOrigin.x, oldOrigin.y, nullptr);
    if (oldFont)
        canvas->SelectObject(oldFont);
    canvas->SetBkMode(oldMode);
}
