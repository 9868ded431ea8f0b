/*
 * A test window for pixel checks: a topmost popup that paints one TBitmapTbl by copying from the
 * bitmap's DC. The constructor registers the class, creates the hidden window and stores the
 * object in GWLP_USERDATA, where the static Proc finds it. Show points the window at a bitmap,
 * sizes and shows it, forces a paint, pumps messages, saves a screenshot and returns the captured
 * pixels.
 */
#include "PictureWindow.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "support/TestEnv.h"

namespace {

const char kClass[] = "PrefPictureWindow";

}

TPictureWindow::TPictureWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    wnd_ = CreateWindowExA(WS_EX_TOPMOST, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, this);
    // Set only after CreateWindowExA returns. Messages during creation see no object and go to
    // DefWindowProcA, which is why Proc checks self.
    SetWindowLongPtrA(wnd_, GWLP_USERDATA, LONG_PTR(this));
}

TPictureWindow::~TPictureWindow()
{
    DestroyWindow(wnd_);
}

testenv::Capture TPictureWindow::Show(const TBitmapTbl& bitmap, const std::string& screenshot)
{
    // Only a pointer is kept, so the bitmap must outlive any repaint that comes later.
    bitmap_ = &bitmap;
    SetWindowPos(wnd_, HWND_TOPMOST, 0, 0, bitmap.GetWidth(), bitmap.GetHeight(), SWP_SHOWWINDOW);
    InvalidateRect(wnd_, nullptr, FALSE);
    UpdateWindow(wnd_);
    // Gives the paint time to reach the screen before the screenshot and the capture.
    testenv::Pump(200);
    testenv::SaveScreenshot(wnd_, screenshot);
    return testenv::CaptureWindow(wnd_);
}

LRESULT CALLBACK TPictureWindow::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TPictureWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        // Before any Show there is no bitmap; BeginPaint and EndPaint still validate the area.
        if (self->bitmap_)
            BitBlt(dc, 0, 0, self->bitmap_->GetWidth(), self->bitmap_->GetHeight(), self->bitmap_->GetBitmapDC(), 0, 0,
                   SRCCOPY);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Returning 1 skips the erase, so the captured pixels come only from the bitmap copy.
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(wnd, message, wParam, lParam);
}
