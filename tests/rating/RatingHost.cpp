/*
 * Hosts a ratings module in a panel on a shown form, loading or reloading it from a given path and
 * recording each line it sends, through a callback, as "prefix|command". The page object is
 * reached through a probe function exported by the loaded module, and the kind box is read and
 * stepped through window messages. Row and arrow positions are worked out from the GUI font's
 * height, so a capture can be checked at the right pixels.
 */
#include "RatingHost.h"
#include "ProcAddress/ProcAddress.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "support/TestEnv.h"

#include <stdexcept>

namespace {

using TProbeFunc = const TRatingPage* (*)(TClientInterface* page);

// The height of a ratings row: the page's font.
int LineHeight()
{
    // A row is the height of "123" in DEFAULT_GUI_FONT plus 2 pixels.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, "123", 3, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy + 2;
}

}

// Looks for the probe library next to the test executable, the same way the profile host does.
std::string TRatingHost::ProbePath()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string path(exe);
    return path.substr(0, path.find_last_of('\\') + 1) + "rating_probe.dll";
}

std::string TRatingHost::ModulePath()
{
    return testenv::BinDir() + "BG\\ratingpane.dll";
}

TRatingHost::TRatingHost(const std::string& module) : m_Form(new TForm(nullptr)), m_Path(module)
{
    m_Form->SetCaption("Рейтинги");
    m_Form->SetBounds(30, 30, 440, 460);
    m_Panel = new TPanelDisp(m_Form);
    m_Panel->SetParent(m_Form);
    m_Panel->SetAlign(alClient);
    m_Sender.SetCallback(TPanelSendEvent(this, &TRatingHost::Sent));
    m_Panel->SetSender(&m_Sender);
    m_Form->Show();
    Reload();
}

// The module handle is taken by the same path, so Page looks up the probe in the module just
// loaded. Clearing sent drops the lines sent while loading.
void TRatingHost::Reload()
{
    m_Panel->LoadModule(bcbAnsiString(m_Path.c_str()));
    m_Module = GetModuleHandleA(m_Path.c_str());
    sent.clear();
}

TRatingHost::~TRatingHost()
{
    delete m_Form;
}

void TRatingHost::Sent(const char* command, const char* prefix)
{
    sent.push_back(std::string(prefix ? prefix : "(null)") + "|" + command);
}

int TRatingHost::Line(const char* line)
{
    return m_Panel->SendCommand(line, "BG");
}

// Throws when the module has no probe export or the probe finds no rating page in the panel's
// client.
const TRatingPage& TRatingHost::Page() const
{
    auto probe = ProcAddress<TProbeFunc>(m_Module, "_ProbeRatingPage");
    const TRatingPage* page = probe ? probe(m_Panel->Client()) : nullptr;
    if (!page)
        throw std::logic_error("no rating page to look at");
    return *page;
}

std::vector<std::string> TRatingHost::Kinds() const
{
    const HWND box = Page().KindBox();
    std::vector<std::string> titles;
    const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char title[64] = {};
        // A title of 64 characters or more is not copied, and an empty title is listed in its
        // place.
        if (SendMessageA(box, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof title))
            SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(title));
        titles.push_back(title);
    }
    return titles;
}

// The keys are sent straight to the combo box as messages, not through the system input queue.
void TRatingHost::ChooseNextKind()
{
    const HWND box = Page().KindBox();
    SetFocus(box);
    SendMessageA(box, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(box, WM_KEYUP, VK_DOWN, 0);
}

testenv::Capture TRatingHost::Capture()
{
    RedrawWindow(m_Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(60);
    RedrawWindow(m_Form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return testenv::CaptureClient(Window());
}

void TRatingHost::Screenshot(const char* name)
{
    Capture();
    testenv::SaveScreenshot(m_Form->Handle(), name);
}

// For example, with lh 15, visible row 2 starts at 3 + 24 + 2 + 30 = 59 and runs to 74. It spans
// the right half of the client area and stops 8 pixels short of the right edge.
RECT TRatingHost::ValueRow(int visibleRow) const
{
    RECT client;
    GetClientRect(m_Panel->Handle(), &client);
    const int lh = LineHeight();
    // Below the title band: the client's 3-pixel margin, the band and the 2-pixel step.
    const int top = 3 + 24 + 2 + visibleRow * lh;
    return RECT{client.right / 2, top, client.right - 8, top + lh};
}

std::vector<std::string> TRatingHost::ArrowRows(const testenv::Capture& capture, int visibleRow,
                                                COLORREF colour) const
{
    const RECT row = ValueRow(visibleRow);
    // The value column ends 7 pixels left of the client's right edge; the arrow 2 pixels before it,
    // vertically centred one pixel low.
    const int left = row.right + 1 - 2 - 8;
    const int top = row.top + (row.bottom - row.top) / 2 - 4 + 1;
    std::vector<std::string> rows;
    for (int y = top; y < top + 8; ++y) {
        std::string line;
        for (int x = left; x < left + 8; ++x)
            line += y < capture.height && x < capture.width && capture.At(x, y) == colour ? 'X' : '.';
        rows.push_back(line);
    }
    return rows;
}
