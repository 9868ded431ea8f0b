/*
 * Default behaviour of a list item: a hand cursor when enabled, a red frame when drawn, hit
 * testing with edges included, and commands sent under the item's name.
 */
#include "TGlyph.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "TSendEvent.h"

TGlyph::TGlyph(TCanvasTbl* canvas, TSendEvent* sender) : m_Canvas(canvas), m_Sender(sender) {}

bool TGlyph::Prepare()
{
    // A disabled item is not prepared and gets no cursor.
    if (m_Disabled)
        return false;
    m_Cursor = LoadCursor(nullptr, IDC_HAND);
    return true;
}

void TGlyph::OnMouseMove(int x, int y)
{
    SetCursor(m_Cursor);
}

void TGlyph::Draw(TCanvasTbl* canvas)
{
    GdiScope::FrameSolid(canvas->GetHandle(), RECT{0, 0, Width(), Height()}, RGB(255, 0, 0));
    // The default drawing leaves the redraw request on.
    m_RedrawRequest = true;
}

bool TGlyph::HitTest(int x, int y)
{
    return x >= m_Position.left && x <= m_Position.right && y >= m_Position.top && y <= m_Position.bottom;
}

void TGlyph::ProcessCommand(const char* line) {}

void TGlyph::OnMenuCommand(int id) {}

void TGlyph::SendCommand(const str::IString& command)
{
    if (!m_Sender)
        return;
    const stdString name = GetName();
    m_Sender->Send(command.CStr(), name.CStr());
}

void TGlyph::MoveTo(int x, int y)
{
    // The size is read before the position is replaced, so a move keeps it.
    m_Position = TRect(x, y, x + Width(), y + Height());
}

void TGlyph::SetSize(int width, int height)
{
    m_Position.right = m_Position.left + width;
    m_Position.bottom = m_Position.top + height;
}
