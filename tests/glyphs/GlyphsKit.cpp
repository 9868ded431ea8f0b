/*
 * Implements the glyph-page harness. THostWindow is a popup window whose procedure hands every
 * message to the attached page's WndProc, keeps any exception it throws, and reads painted pixels
 * back through window DCs. TProbe is a fixed-size glyph that fills itself one colour and logs
 * mouse events. TProbeList builds a TWinScroller of probes on a host. The procedure finds its host
 * through GWLP_USERDATA, so a message reaches the page only after the constructor has stored the
 * pointer and Attach has set the page.
 */
#include "GlyphsKit.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "support/TestEnv.h"
#include <algorithm>
#include <stdexcept>

namespace glyphtest {
namespace {

const char* const kClass = "ZarvoGlyphsHost";

void RegisterHostClass(WNDPROC proc)
{
    WNDCLASSA cls{};
    // The class is registered once per process; later hosts reuse it along with the procedure it
    // was first registered with.
    if (GetClassInfoA(GetModuleHandleA(nullptr), kClass, &cls))
        return;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = kClass;
    RegisterClassA(&cls);
}

}

THostWindow::THostWindow(int clientWidth, int clientHeight)
{
    RegisterHostClass(&THostWindow::Proc);
    wnd_ = CreateWindowExA(0, kClass, "Список", WS_POPUP | WS_VISIBLE, 40, 40, clientWidth, clientHeight, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    // Messages sent during CreateWindowExA find no user data yet and go straight to
    // DefWindowProcA.
    SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    testenv::Pump(30);
}

THostWindow::~THostWindow()
{
    // Cleared first, so messages sent while the window is destroyed go to DefWindowProcA and not
    // to the page.
    page_ = nullptr;
    DestroyWindow(wnd_);
}

void THostWindow::Attach(TClientInterface* page)
{
    page_ = page;
    page->SetWindow(wnd_);
    // The page gets its window before Create and is shown before the first synchronous paint.
    page->Create();
    page->Show();
    UpdateWindow(wnd_);
}

LRESULT THostWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(wnd_, message, wParam, lParam);
}

LRESULT THostWindow::Mouse(UINT message, int x, int y) const
{
    // Client coordinates are packed as mouse messages carry them; wParam 0 means no key or button
    // is held.
    return Send(message, 0, MAKELPARAM(x, y));
}

std::exception_ptr THostWindow::TakeException()
{
    std::exception_ptr taken = exception_;
    exception_ = nullptr;
    return taken;
}

HWND THostWindow::ScrollBar() const
{
    // The first SCROLLBAR child, which is the page's scroll bar; null when the page made none.
    return FindWindowExA(wnd_, nullptr, "SCROLLBAR", nullptr);
}

SCROLLINFO THostWindow::ScrollInfo() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(ScrollBar(), SB_CTL, &info);
    return info;
}

COLORREF THostWindow::Pixel(int x, int y) const
{
    GdiScope::TWindowDC dc(wnd_);
    return GetPixel(dc.Get(), x, y);
}

std::vector<COLORREF> THostWindow::Grab(const RECT& area) const
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    GdiScope::TWindowDC dc(wnd_);
    GdiScope::TMemoryDC copy(dc.Get());
    // The area is copied into a memory bitmap once, so the loop reads pixels from the copy rather
    // than the window.
    GdiScope::TObject bitmap(CreateCompatibleBitmap(dc.Get(), width, height));
    copy.Select(bitmap.Get());
    BitBlt(copy.Get(), 0, 0, width, height, dc.Get(), area.left, area.top, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(copy.Get(), x, y));
    return pixels;
}

int THostWindow::Count(const RECT& area, COLORREF colour) const
{
    const std::vector<COLORREF> pixels = Grab(area);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

void THostWindow::Fill(COLORREF colour) const
{
    RECT client;
    GetClientRect(wnd_, &client);
    GdiScope::TWindowDC dc(wnd_);
    GdiScope::FillSolid(dc.Get(), client, colour);
}

LRESULT CALLBACK THostWindow::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<THostWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (host && host->page_) {
        try {
            LRESULT result = 0;
            // A message the page reports handled returns its result; any other falls through to
            // DefWindowProcA.
            if (host->page_->WndProc(message, wParam, lParam, &result))
                return result;
        } catch (...) {
            host->exception_ = std::current_exception();
            return 0;
        }
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
}

TProbe::TProbe(TCanvasTbl* canvas, std::string name, int width, int height, std::vector<std::string>* log,
               COLORREF colour)
    : TGlyph(canvas, nullptr), name_(std::move(name)), width_(width), height_(height), log_(log), colour_(colour)
{
}

bool TProbe::Prepare()
{
    // The base Prepare runs first, then the fixed size is set over whatever it chose.
    TGlyph::Prepare();
    SetSize(width_, height_);
    return true;
}

void TProbe::OnMouseUp(int x, int y, int button)
{
    Note("up", x, y, button);
}

void TProbe::OnMouseDown(int x, int y, int button)
{
    // Throws before logging, so a failing press leaves no "down" line.
    if (throwOnDown)
        throw std::runtime_error(name_ + " refuses");
    Note("down", x, y, button);
}

void TProbe::OnDblClick(int x, int y, int button)
{
    Note("dblclick", x, y, button);
}

void TProbe::Draw(TCanvasTbl* canvas)
{
    ++draws;
    // Fills only width_ x height_ from the canvas origin.
    GdiScope::FillSolid(canvas->GetHandle(), RECT{0, 0, width_, height_}, colour_);
}

stdString TProbe::GetName()
{
    return stdString(name_);
}

void TProbe::Note(const char* event, int x, int y, int button)
{
    if (log_)
        log_->push_back(name_ + " " + event + " " + std::to_string(x) + " " + std::to_string(y) + " "
                        + std::to_string(button));
}

TProbeList::TProbeList(int width, int height, int count, TWinScroller::TRepaint repaint)
    : list(repaint), host(width, height)
{
    host.Attach(&list);
    for (int i = 0; i < count; ++i) {
        // Probe i is named 'A' + i and painted Colour(i).
        items.push_back(new TProbe(list.Canvas(), std::string(1, char('A' + i)), 100, 50, &log, Colour(i)));
        list.AddItem(items.back());
    }
    UpdateWindow(host.Handle());
}

TProbeList::~TProbeList()
{
    // Empties the list in the destructor body, before any member, host window included, is
    // destroyed.
    list.Clear();
}

COLORREF TProbeList::Colour(size_t i)
{
    // Green falls by 15 per probe: i = 2 gives RGB(70, 190, 60).
    return RGB(30 + 20 * i, 220 - 15 * i, 60);
}

}
