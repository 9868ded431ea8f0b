#include "TTablesCont.h"

#include "ClientExceptions.h"
#include "TBackLevel.h"
#include "vcl/MessageBox.h"
#include <memory>

namespace {

// A popup menu, destroyed with the scope.
class TPopupMenu {
public:
    TPopupMenu() : m_Menu(CreatePopupMenu()) {}
    ~TPopupMenu()
    {
        if (m_Menu)
            DestroyMenu(m_Menu);
    }
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;
    HMENU Get() const { return m_Menu; }

private:
    HMENU m_Menu;
};

// The system's text of the last error, in a box captioned "GetLastError".
void ShowLastError()
{
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(),
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    std::unique_ptr<char, HLOCAL (*)(HLOCAL)> buffer(text, LocalFree);
    ShowMessageBox(nullptr, text ? text : "", "GetLastError", MB_ICONINFORMATION);
}

}

bool TTablesCont::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        OnMouseButton(message, wParam, lParam, result);
        return true;
    default:
        return TWinScroller::WndProc(message, wParam, lParam, result);
    }
}

// What the items throw is acted on once the throw is over: no item's code is then on the stack.
void TTablesCont::OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    enum { None, Back, Menu, Room } signal = None;
    TPopMenuItems menu;
    try {
        TWinScroller::WndProc(message, wParam, lParam, result);
    } catch (const EUnload&) {
        if (m_Level == 0)
            throw;
        signal = Back;
    } catch (const TPopMenuItems& items) {
        menu = items;
        signal = Menu;
    } catch (int) {
        signal = Room;
    } catch (...) {
        // Only the items' own signals are the page's business at the rooms level.
        if (m_Level == 0)
            throw;
    }
    switch (signal) {
    case Back:
        BackToRooms();
        break;
    case Menu:
        ShowPopupMenu(menu, LOWORD(lParam), HIWORD(lParam));
        break;
    case Room:
        if (m_Level == 0)
            EnterRoomAt(lParam);
        break;
    default:
        break;
    }
}

void TTablesCont::EnterRoomAt(LPARAM point)
{
    const TPoint p = ContentPoint(point);
    TGlyph* room = ItemAt(p.x, p.y);
    // A press on a room released over the back item.
    if (!room || room == m_BackItem)
        return;
    m_PageSender.Path().Append(room->GetName());
    m_Level = 1;
    EnterLevel(&m_TablesBackPicture);
}

void TTablesCont::ShowPopupMenu(const TPopMenuItems& items, int x, int y)
{
    TPopupMenu menu;
    if (!menu.Get())
        ShowLastError();
    size_t count = items.size();
    while (count > 0 && (items[count - 1].flags & MF_SEPARATOR))
        --count;
    for (size_t i = 0; i < count; ++i) {
        const TMenuItem& entry = items[i];
        if (!InsertMenuA(menu.Get(), static_cast<UINT>(-1), entry.flags | MF_BYPOSITION, entry.id, entry.text.CStr()))
            ShowLastError();
    }
    const TPoint p = ContentPoint(MAKELPARAM(x, y));
    TGlyph* item = ItemAt(p.x, p.y);
    if (!item)
        return;
    // The lobby goes on with its lines while the menu is up: the chosen entry goes to the table
    // only when it is still there, at the same place.
    const stdString name = item->GetName();
    const stdString path = m_PageSender.Path().GetText();
    POINT screen{x, y};
    ClientToScreen(m_Window, &screen);
    const int id = TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, m_Window, nullptr);
    if (id == 0 || !(m_PageSender.Path().GetText() == path))
        return;
    item = FindItem(name, m_BackItem);
    if (item)
        item->OnMenuCommand(id);
}
