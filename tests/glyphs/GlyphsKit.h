#pragma once
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "TClientInterface.h"
#include "TGlyph.h"
#include "TWinScroller.h"

namespace glyphtest {

// A borderless top-level window whose procedure hands every message to the page first, as the
// client's host panel does. An exception out of the page is caught there and kept for the test.
// Declared after its page, so that the window (and the page's scroll bar with it) goes first.
class THostWindow {
public:
    THostWindow(int clientWidth, int clientHeight);
    ~THostWindow();
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;

    HWND Handle() const { return wnd_; }
    // SetWindow, Create and Show, in the host's order.
    void Attach(TClientInterface* page);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT Mouse(UINT message, int x, int y) const;
    // The exception the page threw last, cleared; null when none.
    std::exception_ptr TakeException();

    HWND ScrollBar() const;
    SCROLLINFO ScrollInfo() const;
    // Pixel of the client area as painted.
    COLORREF Pixel(int x, int y) const;
    // Pixels of a rectangle of the client area as painted, row by row.
    std::vector<COLORREF> Grab(const RECT& area) const;
    // How many pixels of the rectangle have the colour.
    int Count(const RECT& area, COLORREF colour) const;
    // Paints the client area one colour straight through a DC, behind the page's back.
    void Fill(COLORREF colour) const;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND wnd_ = nullptr;
    TClientInterface* page_ = nullptr;
    std::exception_ptr exception_;
};

// An item of a fixed size that paints itself one colour and writes down what it receives:
// "<name> <event> <x> <y> <button>".
class TProbe : public TGlyph {
public:
    TProbe(TCanvasTbl* canvas, std::string name, int width, int height, std::vector<std::string>* log,
           COLORREF colour = RGB(200, 30, 30));

    bool Prepare() override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnDblClick(int x, int y, int button) override;
    void Draw(TCanvasTbl* canvas) override;
    stdString GetName() override;

    int draws = 0;
    bool throwOnDown = false;

private:
    void Note(const char* event, int x, int y, int button);

    std::string name_;
    int width_;
    int height_;
    std::vector<std::string>* log_;
    COLORREF colour_;
};

const COLORREF kBackground = RGB(0, 128, 128);

// count probes of 100 x 50 named "A", "B", ... in colours of their own, added one by one to a
// list on a host window of the size.
struct TProbeList {
    TProbeList(int width, int height, int count, TWinScroller::TRepaint repaint = TWinScroller::TRepaint::Immediate);
    ~TProbeList();
    static COLORREF Colour(size_t i);
    TPoint At(size_t i) const { return items[i]->Position().TopLeft(); }
    // The scroll bar's position.
    int Position() const { return host.ScrollInfo().nPos; }

    TWinScroller list;
    THostWindow host;
    std::vector<TProbe*> items;
    std::vector<std::string> log;
};

}
