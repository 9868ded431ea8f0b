/*
 * Helpers for the tables tests: a recorder of sent lines, a reader that draws an item into an
 * enhanced metafile and lists the texts it drew, a guard that places the skin and sets the current
 * folder, and a TPage that builds a TBgTables on a host window and clicks its items. The page is
 * joined to its recorder through SetSender, so every line it sends is kept until Take empties the
 * recorder.
 */
#include "TablesKit.h"
#include "ProgramFolder/ProgramFolder.h"

#include "support/BgSkin.h"
#include "support/TestEnv.h"

#include <cstdio>
#include <stdexcept>

namespace tablestest {

void TRecorder::Send(const char* command, const char* prefix)
{
    // A null or empty prefix gives the bare command; otherwise prefix "P" and command "C" give "P
    // C".
    lines.push_back(prefix && *prefix ? std::string(prefix) + " " + command : std::string(command));
}

std::vector<std::string> TRecorder::Take()
{
    std::vector<std::string> taken;
    // Swapping leaves lines empty, so the next Take returns only what was sent after this one.
    taken.swap(lines);
    return taken;
}

namespace {

const COLORREF kTitle = 0x7C5E43;
const COLORREF kShadow = 0xD2C1A8;

struct TTextLog {
    COLORREF colour = 0;
    bool shadowPending = false;
    std::vector<std::string> texts;
};

std::string Ansi(const wchar_t* text, int count)
{
    // Room for two bytes per character plus one. The string is then cut to the count converted, or
    // to empty when the conversion returns 0, using code page 1251.
    std::string out(static_cast<size_t>(count) * 2 + 1, '\0');
    const int n = WideCharToMultiByte(1251, 0, text, count, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// Records arrive in drawn order. A text colour record sets the colour for the texts after it. A
// text in the shadow colour is not logged but puts "~" on the next logged text. Any colour other
// than the title's is appended as the COLORREF in six hex digits. Returning 1 keeps the
// enumeration going.
int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    TTextLog& log = *reinterpret_cast<TTextLog*>(data);
    if (record->iType == EMR_SETTEXTCOLOR) {
        log.colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
    } else if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString counts from the start of the record, not from the emrtext part.
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
        const std::string text = Ansi(chars, static_cast<int>(out->emrtext.nChars));
        if (log.colour == kShadow) {
            log.shadowPending = true;
            return 1;
        }
        if (text.empty())
            return 1;
        // The "~" mark belongs to a single text and is cleared after it.
        std::string entry = (log.shadowPending ? "~" : "") + text;
        if (log.colour != kTitle) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(log.colour));
            entry += colour;
        }
        log.shadowPending = false;
        log.texts.push_back(entry);
    }
    return 1;
}

}

std::vector<std::string> DrawnTexts(TGlyph& item)
{
    const HDC reference = GetDC(nullptr);
    // A metafile made against the screen DC records the drawing calls; the screen DC is needed
    // only while it is created.
    const HDC dc = CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, reference);
    {
        TCanvasTbl canvas(dc);
        item.Draw(&canvas);
    }
    const HENHMETAFILE file = CloseEnhMetaFile(dc);
    TTextLog log;
    EnumEnhMetaFile(nullptr, file, Record, &log, nullptr);
    DeleteEnhMetaFile(file);
    return log.texts;
}

TSkinFolder::TSkinFolder(TSkin skin)
{
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    saved_ = saved;
    programDir_ = ProgramFolder().c_str();
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // A folder named with the process id, so runs in parallel do not share one.
    dir_ = std::string(temp) + "zarvo-tables-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
    // Skin files left from an earlier run are removed from both folders, so only the one written
    // below exists.
    DeleteFileA((dir_ + "BG\\default.gfu").c_str());
    DeleteFileA((programDir_ + "BG\\default.gfu").c_str());
    // Skin and BrokenSkin write into the program folder, the broken form for BrokenSkin. NoSkin
    // writes the skin only into the test folder, which is then made the current one.
    if (skin != NoSkin)
        bgskin::WriteBgSkin(programDir_, skin == BrokenSkin);
    else
        bgskin::WriteBgSkin(dir_);
    SetCurrentDirectoryA(dir_.c_str());
}

TSkinFolder::~TSkinFolder()
{
    // Restores the current folder and removes the program folder's skin; the test folder and its
    // files remain.
    SetCurrentDirectoryA(saved_.c_str());
    DeleteFileA((programDir_ + "BG\\default.gfu").c_str());
}

// Members are built in declared order: the folder first, so the skin is in place before the page
// is made, and the host last, so it can attach the page. A page given in made is owned from here
// on, as the default one is.
TPage::TPage(TSkinFolder::TSkin skin, TBgTables* made)
    : folder(skin), page(made ? made : new TBgTables("alice")), host(600, 400)
{
    page->SetSender(&sender);
    host.Attach(page.get());
}

TPage::~TPage() = default;

TGlyph* TPage::Back() const
{
    // The back item is looked up by the last part of the page's path.
    TGlyph* back = page->FindItem(page->Path().GetLast());
    if (!back)
        throw std::runtime_error("no back item");
    return back;
}

TGlyph* TPage::Item(const std::string& name) const
{
    TGlyph* item = page->FindItem(name.c_str(), Back());
    if (!item)
        throw std::runtime_error("no item " + name);
    return item;
}

TPoint TPage::Centre(TGlyph* item) const
{
    const TRect rect = page->WindowRect(item);
    // Integer halves: a rectangle from 10 to 21 gives 15.
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void TPage::Click(TPoint at, int button)
{
    // Down then up at one point, sent through the host window's mouse handling.
    host.Mouse(button == 2 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at.x, at.y);
    host.Mouse(button == 2 ? WM_RBUTTONUP : WM_LBUTTONUP, at.x, at.y);
}

void TPage::EnterRoom12()
{
    Line("UPD_ROOM 12");
    ClickItem("12");
    // Discards what entering the room sent, so tests see only their own lines.
    sender.Take();
}

}
