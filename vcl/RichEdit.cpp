#include "vcl/RichEdit.h"
#include <richedit.h>
#include <vector>

namespace {

// The rich edit classes live in their own library, loaded once for the process.
void LoadRichEditLibrary()
{
    static HMODULE library = LoadLibraryA("riched20.dll");
    if (!library)
        RaiseLastOSError("LoadLibrary riched20.dll");
}

// The control's text with CR LF, CR or LF line ends as lines; a final line end ends no empty line.
std::vector<AnsiString> SplitLines(const std::string& text)
{
    std::vector<AnsiString> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string WindowText(HWND wnd)
{
    GETTEXTLENGTHEX length{GTL_DEFAULT, CP_ACP};
    const LRESULT size = SendMessageA(wnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    std::string text(static_cast<size_t>(size) + 1, '\0');
    GETTEXTEX get{static_cast<DWORD>(text.size()), GT_DEFAULT, CP_ACP, nullptr, nullptr};
    const LRESULT got = SendMessageA(wnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                     reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(got));
    return text;
}

}

int TRichEditLines::Count() const
{
    return static_cast<int>(SplitLines(WindowText(edit_->Handle())).size());
}

AnsiString TRichEditLines::operator[](int index) const
{
    const std::vector<AnsiString> lines = SplitLines(WindowText(edit_->Handle()));
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw ERangeError("TRichEditLines: line index out of range");
    return lines[index];
}

void TRichEditLines::Insert(int index, const AnsiString& line)
{
    HWND wnd = edit_->Handle();
    // Positions count a line break as one character, as the control keeps it.
    const std::string current = WindowText(wnd);
    const int count = static_cast<int>(SplitLines(current).size());
    if (index < 0 || index > count)
        throw ERangeError("TRichEditLines: line index out of range");
    LONG position = 0;
    AnsiString text = line + "\r";
    if (index == count) {
        position = static_cast<LONG>(current.size());
        // A last line without its line end gets one first.
        if (!current.empty() && current.back() != '\r' && current.back() != '\n')
            text = "\r" + text;
    } else {
        position = static_cast<LONG>(SendMessageA(wnd, EM_LINEINDEX, static_cast<WPARAM>(index), 0));
    }
    CHARRANGE range{position, position};
    SendMessageA(wnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(wnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TRichEditLines::Clear()
{
    SetWindowTextA(edit_->Handle(), "");
}

AnsiString TRichEditLines::Text() const
{
    AnsiString text;
    for (const AnsiString& line : SplitLines(WindowText(edit_->Handle())))
        text += line + "\r\n";
    return text;
}

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner), lines_(this)
{
    LoadRichEditLibrary();
    SetTabStop(true);
    SetColor(clWindow);
}

void TRichEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, RICHEDIT_CLASSA, sizeof Params.WinClassName);
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_BORDER;
    if (readOnly_)
        Params.Style |= ES_READONLY;
    if (verticalScroll_)
        Params.Style |= WS_VSCROLL | ES_DISABLENOSCROLL;
}

void TRichEdit::CreateHandleDone()
{
    TWinControl::CreateHandleDone();
    if (PlainText)
        SendMessageA(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    ApplyColors();
}

void TRichEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETREADONLY, readOnly, 0);
}

void TRichEdit::SetVerticalScrollBar(bool on)
{
    verticalScroll_ = on;
    RecreateWnd();
}

void TRichEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    ApplyColors();
}

void TRichEdit::FontChanged()
{
    TWinControl::FontChanged();
    ApplyColors();
}

void TRichEdit::ApplyColors()
{
    if (!HandleAllocated())
        return;
    SendMessageA(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = ColorToRGB(Font()->Color());
    SendMessageA(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}
