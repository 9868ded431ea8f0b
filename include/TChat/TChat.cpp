#include "TChat/TChat.h"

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
}

TChat::~TChat()
{
    Clear();
}

TLabel* TChat::AddLine(const AnsiString& text, TAlignment alignment, bool bold, TColor background, TColor textColor)
{
    if (static_cast<std::uint32_t>(m_Lines.size()) > m_LineLimit) {
        delete m_Lines.front();
        m_Lines.erase(m_Lines.begin());
        Relayout();
    }

    auto* label = new TChatLabel(this);
    label->SetParent(this);
    label->OnMouseUp = TMouseEvent(this, &TChat::OnMouseUpHandler);
    label->SetWordWrap(true);
    label->SetAnchors(akLeft | akTop | akRight);
    label->SetParentFont(false);
    label->Font()->Assign(m_Font);
    label->Font()->SetColor(textColor);
    label->Font()->SetStyle(bold ? (m_Font.Style() | fsBold) : (m_Font.Style() & ~fsBold));

    const int top = m_Lines.empty() ? 0 : m_Lines.back()->Top() + m_Lines.back()->Height();
    label->SetBounds(0, top, ClientWidth(), label->Height());

    const bool odd = m_Lines.size() % 2 != 0;
    if (m_ColorMode == cmAlternate)
        label->SetColor(background != 0 ? background : (odd ? clYellow : cl3DLight));
    else if (m_ColorMode == cmOneColor)
        label->SetColor(background != 0 ? background : m_LineColor);

    label->SetCaption(text);
    label->SetWidth(ClientWidth());
    label->SetAlignment(alignment);

    m_Lines.push_back(label);
    VertScrollBar()->SetPosition(VertScrollBar()->Range());
    return label;
}

void TChat::Clear()
{
    for (TLabel* label : m_Lines)
        delete label;
    m_Lines.clear();
    UpdateScrollRange();
}

void TChat::RemoveLines(unsigned count, int fromEnd)
{
    if (fromEnd != 0 && fromEnd != 1)
        return;
    count = std::min<unsigned>(count, static_cast<unsigned>(m_Lines.size()));
    const auto first = fromEnd == 0 ? m_Lines.begin() : m_Lines.end() - count;
    for (auto it = first; it != first + count; ++it)
        delete *it;
    m_Lines.erase(first, first + count);
    UpdateScrollRange();
}

void TChat::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
        return;
    delete m_Lines[index];
    m_Lines.erase(m_Lines.begin() + index);
    Relayout();
}

void TChat::Relayout()
{
    VertScrollBar()->SetPosition(0);
    int top = 0;
    for (TLabel* label : m_Lines) {
        label->SetWidth(ClientWidth());
        label->SetWordWrap(true);
        label->SetTop(top);
        label->SetWidth(ClientWidth());
        top = label->Top() + label->Height();
    }
    VertScrollBar()->SetPosition(VertScrollBar()->Range());
}

int TChat::SetColorMode(int mode)
{
    m_ColorMode = static_cast<unsigned char>(mode);
    return mode;
}

void TChat::SetFont(TFont* font)
{
    if (font)
        m_Font.Assign(*font);
    Relayout();
}

void TChat::OnMouseUpHandler(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnRightClick && Button == mbRight)
        OnRightClick(this, Button, Shift, X, Y);
}
