/*
 * Keeps chat lines as labels on one panel strip inside a scroll box. MakeLine drops the oldest
 * labels once the limit is reached and places each new label under the last one. FitStrip then
 * sizes and moves the strip so that the height of dropped lines, held in m_StripOffset, stays
 * above the view. AddLine and AddLines fit the strip and scroll to the end. When that offset
 * passes a bound, or a middle line is deleted, Relayout stacks every label again from the strip's
 * top. Mouse-ups on the view, the strip and the labels all go to one handler.
 */
#include "TChat/TChat.h"
#include <algorithm>

namespace {

// A line's label takes the mouse itself, so that a click reports its own coordinates.
class TChatLabel : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TLabel::CreateParams(Params);
        Params.Style |= SS_NOTIFY;
    }
};

}

TChat::TChat(TComponent* AOwner) : TScrollBox(AOwner)
{
    SetColor(cl3DLight);
    VertScrollBar()->SetVisible(true);
    VertScrollBar()->SetTracking(true);
    HorzScrollBar()->SetVisible(false);
    OnMouseUp = TMouseEvent(this, &TChat::OnMouseUpHandler);
    m_Strip = new TPanel(this);
    m_Strip->SetBevelOuter(bvNone);
    m_Strip->SetParentColor(true);
    m_Strip->SetParent(this);
    m_Strip->OnMouseUp = TMouseEvent(this, &TChat::OnMouseUpHandler);
    // The strip is fitted once here so it has the client width before any line arrives.
    FitStrip();
}

TChat::~TChat()
{
    // Clear deletes every label and resets the offset.
    Clear();
}

TLabel* TChat::AddLine(const AnsiString& text, TAlignment alignment, bool bold, TColor background, TColor textColor)
{
    TLabel* label = MakeLine(TChatLine{text, alignment, bold, background, textColor});
    FitStrip();
    // Scrolling to the full range brings the newest line into view.
    VertScrollBar()->SetPosition(VertScrollBar()->Range());
    return label;
}

void TChat::AddLines(const std::vector<TChatLine>& lines)
{
    if (lines.empty())
        return;
    // The lines the limit would drop as soon as the later ones come are never made.
    const std::size_t kept = std::max<std::size_t>(1, std::min<std::size_t>(lines.size(), m_LineLimit));
    // At least one line is made even when the limit is 0, matching MakeLine, which drops every
    // older line first: 10 lines with a limit of 4 make only the last 4.
    for (auto it = lines.end() - kept; it != lines.end(); ++it)
        MakeLine(*it);
    FitStrip();
    VertScrollBar()->SetPosition(VertScrollBar()->Range());
}

TLabel* TChat::MakeLine(const TChatLine& line)
{
    // With the limit at UINT32_MAX, no line is ever dropped.
    while (!m_Lines.empty() && static_cast<std::uint32_t>(m_Lines.size()) >= m_LineLimit)
        DropFirstLine();
    // Once the dropped height passes MaxStripOffset, every line is stacked again from 0.
    if (m_StripOffset > MaxStripOffset)
        Relayout();

    auto* label = new TChatLabel(this);
    label->SetParent(m_Strip);
    label->OnMouseUp = TMouseEvent(this, &TChat::OnMouseUpHandler);
    label->SetWordWrap(true);
    label->SetAnchors(akLeft | akTop | akRight);
    label->SetParentFont(false);
    label->Font()->Assign(m_Font);
    label->Font()->SetColor(line.TextColor);
    label->Font()->SetStyle(line.Bold ? (m_Font.Style() | fsBold) : (m_Font.Style() & ~fsBold));

    // A line goes under the last line's bottom; in an empty view it goes at the offset, where the
    // visible part of the strip begins.
    const int top = m_Lines.empty() ? m_StripOffset : m_Lines.back()->Top() + m_Lines.back()->Height();
    label->SetBounds(0, top, ClientWidth(), label->Height());

    // The line's index decides the alternating colour: a line with two lines before it gets
    // cl3DLight, one with three gets clYellow.
    const bool odd = m_Lines.size() % 2 != 0;
    // A background of 0 means the mode's colour; any mode other than these two leaves the label's
    // own colour.
    if (m_ColorMode == cmAlternate)
        label->SetColor(line.Background != 0 ? line.Background : (odd ? clYellow : cl3DLight));
    else if (m_ColorMode == cmOneColor)
        label->SetColor(line.Background != 0 ? line.Background : m_LineColor);

    // SubString counts from 1, so this keeps the first MaxTextLength characters.
    label->SetCaption(line.Text.Length() > MaxTextLength ? line.Text.SubString(1, MaxTextLength) : line.Text);
    label->SetWidth(ClientWidth());
    label->SetAlignment(line.Alignment);

    m_Lines.push_back(label);
    return label;
}

void TChat::DropFirstLine()
{
    TLabel* first = m_Lines.front();
    // The new offset is the second line's top, which takes away the first line's extent; when only
    // one line is left, it is that line's bottom.
    m_StripOffset = m_Lines.size() > 1 ? m_Lines[1]->Top() : first->Top() + first->Height();
    delete first;
    m_Lines.erase(m_Lines.begin());
}

void TChat::FitStrip()
{
    const int bottom = m_Lines.empty() ? m_StripOffset : m_Lines.back()->Top() + m_Lines.back()->Height();
    // The strip's top is the negated scroll position minus the offset: with an offset of 300 and a
    // position of 50, the strip sits at -350, and its height runs to the lines' bottom.
    m_Strip->SetBounds(0, -VertScrollBar()->Position() - m_StripOffset, ClientWidth(), bottom);
}

int TChat::LineTop(int index) const
{
    // Adding the strip's top takes scrolling and dropped height into account.
    return m_Lines.at(index)->Top() + m_Strip->Top();
}

void TChat::Resize()
{
    TScrollBox::Resize();
    // Guards the time before the constructor has created the strip.
    if (m_Strip)
        FitStrip();
}

void TChat::Clear()
{
    for (TLabel* label : m_Lines)
        delete label;
    m_Lines.clear();
    // With the offset at zero, the next line starts at the strip's top.
    m_StripOffset = 0;
    FitStrip();
    UpdateScrollRange();
}

void TChat::RemoveLines(unsigned count, int fromEnd)
{
    if (fromEnd != 0 && fromEnd != 1)
        return;
    count = std::min<unsigned>(count, static_cast<unsigned>(m_Lines.size()));
    // With 10 lines, count 3 and fromEnd 1, the lines at indexes 7 to 9 are removed.
    const auto first = fromEnd == 0 ? m_Lines.begin() : m_Lines.end() - count;
    for (auto it = first; it != first + count; ++it)
        delete *it;
    m_Lines.erase(first, first + count);
    FitStrip();
    UpdateScrollRange();
}

void TChat::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
        return;
    delete m_Lines[index];
    m_Lines.erase(m_Lines.begin() + index);
    // Restacking closes the gap the deleted line leaves.
    Relayout();
}

void TChat::Relayout()
{
    // The view is scrolled to the top and the offset cleared first, so the lines stack from 0.
    VertScrollBar()->SetPosition(0);
    m_StripOffset = 0;
    int top = 0;
    for (TLabel* label : m_Lines) {
        label->SetWidth(ClientWidth());
        label->SetWordWrap(true);
        label->SetTop(top);
        label->SetWidth(ClientWidth());
        // The next top is read back from the placed label, whose height follows its wrapped text.
        top = label->Top() + label->Height();
    }
    FitStrip();
    VertScrollBar()->SetPosition(VertScrollBar()->Range());
}

int TChat::SetColorMode(int mode)
{
    // The mode is stored as a byte, and the argument is returned as given.
    m_ColorMode = static_cast<unsigned char>(mode);
    return mode;
}

void TChat::SetFont(TFont* font)
{
    if (font)
        m_Font.Assign(*font);
    // Only the layout is redone here; labels already shown keep their font.
    Relayout();
}

void TChat::OnMouseUpHandler(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the right button raises the event, and only when a handler is set.
    if (OnRightClick && Button == mbRight)
        OnRightClick(this, Button, Shift, X, Y);
}
