#include "vcl/RichEdit.h"
#include <richedit.h>
#include <algorithm>
#include <string>

namespace {

// The rich edit classes live in their own library, loaded once for the process.
void LoadRichEditLibrary()
{
    static HMODULE library = LoadLibraryA("riched20.dll");
    if (!library)
        RaiseLastOSError("LoadLibrary riched20.dll");
}

// Characters of the text; with crlf, each line end counts as two.
LONG TextLength(HWND wnd, bool crlf)
{
    GETTEXTLENGTHEX length{static_cast<DWORD>(GTL_NUMCHARS | (crlf ? GTL_USECRLF : 0)), CP_ACP};
    return static_cast<LONG>(SendMessageA(wnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

// The text of one row of the layout (a wrapped line has several); a row that ends a line ends with CR.
std::string RowText(HWND wnd, int row)
{
    const LRESULT start = SendMessageA(wnd, EM_LINEINDEX, static_cast<WPARAM>(row), 0);
    const LRESULT length = SendMessageA(wnd, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    // Room for the line end and the terminating zero; the first word gives the size.
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 4, '\0');
    *reinterpret_cast<WORD*>(&text[0]) = static_cast<WORD>(text.size());
    const LRESULT got = SendMessageA(wnd, EM_GETLINE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

// Finds line index: its first character and its text. The rows are read up to that line only.
bool FindLine(HWND wnd, int index, LONG& start, std::string& text)
{
    const int rows = static_cast<int>(SendMessageA(wnd, EM_GETLINECOUNT, 0, 0));
    int line = 0;
    text.clear();
    for (int row = 0; row < rows && line <= index; ++row) {
        const std::string part = RowText(wnd, row);
        if (line == index && text.empty())
            start = static_cast<LONG>(SendMessageA(wnd, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
        const bool ends = !part.empty() && (part.back() == '\r' || part.back() == '\n');
        if (line == index)
            text += ends ? part.substr(0, part.find_last_not_of("\r\n") + 1) : part;
        if (ends && line++ == index)
            return true;
    }
    // A last line without its line end.
    return line == index && !text.empty();
}

// The last line has no line end: the text ends in other than a line end.
bool LastLineOpen(HWND wnd)
{
    const LONG end = TextLength(wnd, false);
    return end > 0 && SendMessageA(wnd, EM_LINELENGTH, static_cast<WPARAM>(end), 0) > 0;
}

}

int TRichEditLines::Count() const
{
    HWND wnd = edit_->Handle();
    // Each line end counts once more with CR LF.
    const LONG ends = TextLength(wnd, true) - TextLength(wnd, false);
    return static_cast<int>(ends) + (LastLineOpen(wnd) ? 1 : 0);
}

AnsiString TRichEditLines::operator[](int index) const
{
    LONG start = 0;
    std::string text;
    if (index < 0 || index >= Count() || !FindLine(edit_->Handle(), index, start, text))
        throw ERangeError("TRichEditLines: line index out of range");
    return AnsiString(text.c_str());
}

void TRichEditLines::InsertLines(int index, const std::vector<AnsiString>& lines)
{
    HWND wnd = edit_->Handle();
    LONG position = 0;
    std::string text;
    if (index != 0) {
        const int count = Count();
        if (index < 0 || index > count)
            throw ERangeError("TRichEditLines: line index out of range");
        std::string found;
        if (index == count) {
            position = TextLength(wnd, false);
            // A last line without its line end gets one first.
            if (LastLineOpen(wnd))
                text = "\r";
        } else {
            FindLine(wnd, index, position, found);
        }
    }
    // A zero byte ends its line's text: the control takes the text up to the first one.
    for (const AnsiString& line : lines)
        text.append(line.c_str()).append(1, '\r');
    CHARRANGE range{position, position};
    SendMessageA(wnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(wnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TRichEditLines::Truncate(int count)
{
    count = std::max(count, 0);
    // The lines go from the end a few at a time: the control's work to take out a piece of
    // text grows faster than the lines in it.
    for (int lines = Count(); lines > count; lines = Count())
        if (!CutLastLines(std::min(lines - count, TruncatePiece), lines))
            return;
}

bool TRichEditLines::CutLastLines(int cut, int lines)
{
    HWND wnd = edit_->Handle();
    const LONG end = TextLength(wnd, false);
    LONG from = 0;
    if (cut < lines) {
        // Back from the end to the line end of the last line that stays.
        int ends = cut + (LastLineOpen(wnd) ? 0 : 1);
        wchar_t lineEnd[] = L"\r";
        FINDTEXTEXW find{};
        find.lpstrText = lineEnd;
        LONG at = end;
        while (ends-- > 0 && at > 0) {
            find.chrg = CHARRANGE{at, 0};
            at = static_cast<LONG>(SendMessageW(wnd, EM_FINDTEXTEXW, 0, reinterpret_cast<LPARAM>(&find)));
        }
        if (at < 0)
            return false;
        from = at + 1;
    }
    if (from >= end)
        return false;
    CHARRANGE range{from, end};
    SendMessageA(wnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(wnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    return true;
}

void TRichEditLines::Clear()
{
    SetWindowTextA(edit_->Handle(), "");
}

void TRichEditLines::BeginUpdate()
{
    if (updates_++ == 0)
        SendMessageA(edit_->Handle(), WM_SETREDRAW, FALSE, 0);
}

void TRichEditLines::EndUpdate()
{
    if (updates_ > 0 && --updates_ == 0) {
        SendMessageA(edit_->Handle(), WM_SETREDRAW, TRUE, 0);
        edit_->Invalidate();
    }
}

AnsiString TRichEditLines::Text() const
{
    HWND wnd = edit_->Handle();
    const int count = Count();
    const int rows = static_cast<int>(SendMessageA(wnd, EM_GETLINECOUNT, 0, 0));
    std::string text;
    int line = 0;
    for (int row = 0; row < rows && line < count; ++row) {
        const std::string part = RowText(wnd, row);
        const size_t end = part.find_first_of("\r\n");
        text += part.substr(0, end);
        if (end != std::string::npos) {
            text += "\r\n";
            ++line;
        }
    }
    if (line < count)
        text += "\r\n";
    return AnsiString(text.c_str());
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

void TRichEdit::SetSelStart(int value)
{
    CHARRANGE range{value, value};
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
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
