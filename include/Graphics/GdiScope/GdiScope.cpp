/*
 * Wraps GDI handles so each one is given back once: objects are deleted, memory DCs are restored
 * and deleted, window DCs are released and paint cycles are ended.
 */
#include "Graphics/GdiScope/GdiScope.h"

namespace GdiScope {

void TObject::Reset(HGDIOBJ object)
{
    if (m_Object)
        DeleteObject(m_Object);
    m_Object = object;
}

HGDIOBJ TObject::Release()
{
    HGDIOBJ object = m_Object;
    m_Object = nullptr;
    return object;
}

TMemoryDC::TMemoryDC(HDC compatible) : m_DC(CreateCompatibleDC(compatible)) {}

TMemoryDC::~TMemoryDC()
{
    if (!m_DC)
        return;
    if (m_Saved)
        SelectObject(m_DC, m_Saved);
    DeleteDC(m_DC);
}

void TMemoryDC::Select(HGDIOBJ object)
{
    if (!m_DC)
        return;
    HGDIOBJ previous = SelectObject(m_DC, object);
    // Only the first select is saved, since it returns the DC's original object; the destructor
    // puts that back so the selected object is free to be deleted.
    if (!m_Saved)
        m_Saved = previous;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    TObject brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    TObject brush(CreateSolidBrush(colour));
    FrameRect(dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

}
