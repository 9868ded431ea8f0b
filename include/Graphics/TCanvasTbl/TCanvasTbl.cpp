/*
 * Wraps a borrowed device context with drawing helpers. It records the first pen and font it
 * displaced so that Reset can put them back, deleting the pens it created on the way. The copy
 * mode is used for plain blits. The mask mode decides how transparent bitmaps are drawn: either
 * three blits straight onto the target, or the same three blits onto an off-screen copy of the
 * target area that is then copied back in one step.
 */
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/WinError.h"

namespace {

const char* const kSourcePath = "..\\..\\..\\include\\Graphics\\TCanvasTbl\\TCanvasTbl.cpp";

// Reports a failed step of the composite with its line and throws.
[[noreturn]] void FailStep(int line)
{
    // The error is read before CheckLastError runs, so the thrown code is the one from the failed
    // blit.
    const int error = static_cast<int>(GetLastError());
    CheckLastError(kSourcePath, line);
    throw EDrawFail(error);
}

}

TCanvasTbl::TCanvasTbl(HDC dc)
{
    Attach(dc);
}

TCanvasTbl::~TCanvasTbl()
{
    Reset();
}

void TCanvasTbl::Reset()
{
    if (m_DC) {
        // Selecting the saved pen back returns the pen this canvas created, which is deleted; the
        // font is only restored, since fonts belong to the caller.
        if (m_SavedPen)
            ::DeleteObject(::SelectObject(m_DC, m_SavedPen));
        if (m_SavedFont)
            ::SelectObject(m_DC, m_SavedFont);
    }
    m_SavedPen = nullptr;
    m_SavedFont = nullptr;
    m_DC = nullptr;
}

bool TCanvasTbl::Attach(HDC dc)
{
    Reset();
    m_DC = dc;
    return true;
}

void TCanvasTbl::Detach(HDC dc)
{
    if (dc == m_DC)
        Reset();
}

void TCanvasTbl::SetPenColor(COLORREF colour)
{
    LOGPEN current{};
    // The new pen copies the current pen's style and width and changes only its colour; any
    // failure leaves the DC's pen unchanged.
    if (!GetObject(::GetCurrentObject(m_DC, OBJ_PEN), sizeof current, &current))
        return;
    if (current.lopnColor == colour)
        return;
    current.lopnColor = colour;
    HPEN pen = CreatePenIndirect(&current);
    if (!pen)
        return;
    HPEN deselected = static_cast<HPEN>(::SelectObject(m_DC, pen));
    // Only the first displaced pen is the caller's and is kept; pens displaced later were created
    // here and are deleted.
    if (m_SavedPen)
        ::DeleteObject(deselected);
    else
        m_SavedPen = deselected;
}

HFONT TCanvasTbl::SelectFont(HFONT font)
{
    HFONT previous = static_cast<HFONT>(::SelectObject(m_DC, font));
    // Selecting the recorded original font again means nothing needs restoring, so the record is
    // cleared; otherwise only the first displaced font is recorded.
    if (font == m_SavedFont)
        m_SavedFont = nullptr;
    else if (!m_SavedFont)
        m_SavedFont = previous;
    return previous;
}

DWORD TCanvasTbl::SetCopyMode(DWORD mode)
{
    // The copy mode is only used by the plain BitBlt; masked drawing ignores it.
    const DWORD previous = m_CopyMode;
    m_CopyMode = mode;
    return previous;
}

BYTE TCanvasTbl::SetMaskMode(BYTE mode)
{
    const BYTE previous = m_MaskMode;
    m_MaskMode = mode;
    return previous;
}

BOOL TCanvasTbl::Line(int x1, int y1, int x2, int y2)
{
    MoveToEx(m_DC, x1, y1, nullptr);
    return LineTo(m_DC, x2, y2);
}

int TCanvasTbl::FrameRectXYWH(int x, int y, int width, int height)
{
    RECT rect{x, y, x + width, y + height};
    return ::FrameRect(m_DC, &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

BOOL TCanvasTbl::TextOutAligned(int x, int y, const str::IString& text, UINT align)
{
    // The DC's previous alignment is restored after the single TextOutA call.
    const UINT previous = ::SetTextAlign(m_DC, align);
    const BOOL result = ::TextOutA(m_DC, x, y, text.CStr(), text.Length());
    ::SetTextAlign(m_DC, previous);
    return result;
}

int TCanvasTbl::DrawText(const str::IString& text, TRect* rect, UINT format)
{
    return ::DrawTextA(m_DC, text.CStr(), text.Length(), rect, format);
}

void TCanvasTbl::DrawShadowText(const str::IString& text, TRect* rect, UINT format, COLORREF textColour,
                                COLORREF shadowColour, bool withShadow)
{
    const COLORREF previous = ::GetTextColor(m_DC);
    if (withShadow) {
        TRect shadow(rect->left + 1, rect->top + 1, rect->right + 1, rect->bottom + 1);
        ::SetTextColor(m_DC, shadowColour);
        DrawText(text, &shadow, format);
    }
    ::SetTextColor(m_DC, textColour);
    DrawText(text, rect, format);
    ::SetTextColor(m_DC, previous);
}

SIZE TCanvasTbl::TextExtent(const bcbAnsiString& text) const
{
    // Starts at zero, so a failed measurement reports a 0 by 0 size.
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_DC, text.CStr(), text.Length(), &size);
    return size;
}

int TCanvasTbl::TextHeight(const bcbAnsiString& text) const
{
    return TextExtent(text).cy;
}

int TCanvasTbl::TextWidth(const bcbAnsiString& text) const
{
    return TextExtent(text).cx;
}

BOOL TCanvasTbl::BitBlt(TRect* dest, TBitmapTbl* bitmap, TRect* src)
{
    if (!bitmap)
        return FALSE;
    // The size comes from the source rectangle; dest supplies only the top-left corner.
    return ::BitBlt(m_DC, dest->left, dest->top, src->Width(), src->Height(), bitmap->GetBitmapDC(), src->left,
                    src->top, m_CopyMode);
}

BOOL TCanvasTbl::DrawBitmap(TRect* dest, TBitmapTbl* bitmap, TRect* src)
{
    if (!bitmap)
        return FALSE;
    if (!bitmap->IsTransparent())
        return BitBlt(dest, bitmap, src);
    if (m_MaskMode == 1)
        return DrawMaskedDirect(dest, bitmap, src);
    return DrawMaskedComposite(dest, bitmap, src);
}

BOOL TCanvasTbl::DrawWholeBitmap(TRect* dest, TBitmapTbl* bitmap)
{
    if (!bitmap)
        return FALSE;
    TRect whole(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
    return DrawBitmap(dest, bitmap, &whole);
}

// Image XOR, mask AND, image XOR: pixels under a 1 of the mask keep the target. The mask's
// 1 bits become the background colour and its 0 bits the text colour, so both are set.
BOOL TCanvasTbl::DrawMaskedDirect(TRect* dest, TBitmapTbl* bitmap, TRect* src)
{
    const COLORREF oldText = ::SetTextColor(m_DC, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(m_DC, RGB(255, 255, 255));
    const int width = src->Width();
    const int height = src->Height();
    // The && chain stops at the first failing blit, so a failure can leave the target partly
    // drawn. Where the mask is 1, XORing twice cancels out and the target stays; where it is 0,
    // AND clears the pixel and the second XOR writes the image.
    const BOOL drawn =
        ::BitBlt(m_DC, dest->left, dest->top, width, height, bitmap->GetBitmapDC(), src->left, src->top, SRCINVERT) &&
        ::BitBlt(m_DC, dest->left, dest->top, width, height, bitmap->GetMaskDC(), src->left, src->top, SRCAND) &&
        ::BitBlt(m_DC, dest->left, dest->top, width, height, bitmap->GetBitmapDC(), src->left, src->top, SRCINVERT);
    ::SetBkColor(m_DC, oldBack);
    ::SetTextColor(m_DC, oldText);
    return drawn;
}

// Works on an off-screen copy of the destination area, so the target changes only in the final
// copy. Any failed blit throws EDrawFail through FailStep.
BOOL TCanvasTbl::DrawMaskedComposite(TRect* dest, TBitmapTbl* bitmap, TRect* src)
{
    const int destWidth = dest->Width();
    const int destHeight = dest->Height();
    // Declared before the DC, so that it is deselected before it is deleted.
    GdiScope::TObject buffer;
    GdiScope::TMemoryDC composite(m_DC);
    if (!composite.Get())
        CheckLastError(kSourcePath, __LINE__);
    buffer.Reset(CreateCompatibleBitmap(m_DC, destWidth, destHeight));
    composite.Select(buffer.Get());

    const HDC mem = composite.Get();
    const int width = src->Width();
    const int height = src->Height();
    // The buffer has the destination's size, but the three mask blits cover only the source's
    // width and height at its top-left.
    if (!::BitBlt(mem, 0, 0, destWidth, destHeight, m_DC, dest->left, dest->top, SRCCOPY))
        FailStep(__LINE__);
    if (!::BitBlt(mem, 0, 0, width, height, bitmap->GetBitmapDC(), src->left, src->top, SRCINVERT))
        FailStep(__LINE__);
    if (!::BitBlt(mem, 0, 0, width, height, bitmap->GetMaskDC(), src->left, src->top, SRCAND))
        FailStep(__LINE__);
    if (!::BitBlt(mem, 0, 0, width, height, bitmap->GetBitmapDC(), src->left, src->top, SRCINVERT))
        FailStep(__LINE__);
    if (!::BitBlt(m_DC, dest->left, dest->top, destWidth, destHeight, mem, 0, 0, SRCCOPY))
        FailStep(__LINE__);
    return TRUE;
}

void TCanvasTbl::DrawGradient(TRect* rect)
{
    const int height = rect->Height();
    if (height <= 0)
        return;
    // Each colour channel climbs in equal steps from 176, 196, 222 to 214, 223, 255. The step is
    // added before each row is filled, so the last row reaches the end colour. For a height of 38,
    // red rises by 1 per row, from 177 to 214.
    const float redStep = (214.0f - 176.0f) / height;
    const float greenStep = (223.0f - 196.0f) / height;
    const float blueStep = (255.0f - 222.0f) / height;
    float red = 176.0f;
    float green = 196.0f;
    float blue = 222.0f;
    for (int i = 0; i < height; ++i) {
        red += redStep;
        green += greenStep;
        blue += blueStep;
        const COLORREF colour =
            RGB(static_cast<int>(red) & 0xFF, static_cast<int>(green) & 0xFF, static_cast<int>(blue) & 0xFF);
        GdiScope::FillSolid(m_DC, RECT{rect->left, rect->top + i, rect->right, rect->top + i + 1}, colour);
    }
}
