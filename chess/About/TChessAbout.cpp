/*
 * Implements the about dialog: it paints five label and value rows over the base dialog and
 * remembers where the mail picture was drawn. A click on that picture opens a mailto link through
 * the shell. SetSkin and SetContacts store their input and invalidate, so the next Paint uses it.
 * Clicks count only after a Paint has set iconRect_. Dispatch handles the three mouse messages
 * itself and passes every other message to TDialogTbl.
 */
#include "About/TChessAbout.h"
#include "Graphics/TCanvasTbl/EGraphics.h"
#include <shellapi.h>
#include <windowsx.h>

namespace {

const int kRowHeight = 15;
const int kRowLeft = 15;
const int kRowTop = 5;

HINSTANCE ShellExecuteOpen(HWND window, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show)
{
    return ShellExecuteA(window, verb, file, parameters, folder, show);
}

}

// Static, so assigning another function changes how every instance opens the link.
TShellOpenFunc TChessAbout::ShellOpen = ShellExecuteOpen;

TChessAbout::TChessAbout(TComponent* owner, TWinControl* parent)
    : TDialogTbl(owner, parent),
      labels_{"Версия клиента:", "Версия протокола:", "Дата:", "Разработал:", "E-mail:"}
{
    DialogTbl::TButtonUnit ok{"ОК", TButtonClickEvent(this, &TChessAbout::OkClick)};
    AddButton(&ok);
    SetCaption("Информация");
}

void TChessAbout::SetSkin(const TChessAboutSkin& skin)
{
    skin_ = skin;
    // The hand cursor is loaded on the first SetSkin and reused by Dispatch; before any SetSkin,
    // handCursor_ is null.
    if (!handCursor_)
        handCursor_ = LoadCursor(nullptr, IDC_HAND);
    Invalidate();
}

void TChessAbout::SetContacts(const TChessContacts& contacts)
{
    contacts_ = contacts;
    Invalidate();
}

bcbAnsiString TChessAbout::MailLink() const
{
    // The parts are joined as they are, with no escaping. ReadChessContacts refuses addresses and
    // hosts that hold quotes, ampersands, question marks or blanks.
    const bcbAnsiString& contact = contacts_.ContactAddress;
    return bcbAnsiString("mailto:") + contact + "?subject=\"Сообщение администратору сервера " +
           contacts_.ServerHost + "\"&CC=" + contact +
           "&body=\"Здравствуйте многоуважаемый администратор, хочу непременно Вам сообщить, что:\"";
}

void TChessAbout::OkClick(TButtonTbl*)
{
    if (OnClose)
        OnClose(this);
}

bool TChessAbout::OverIcon(LPARAM point) const
{
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    // The bounds are inclusive on all four sides. Without a mail icon nothing counts as over it,
    // even if iconRect_ still holds an earlier rectangle.
    return skin_.MailIcon && x >= iconRect_.left && x <= iconRect_.right && y >= iconRect_.top &&
           y <= iconRect_.bottom;
}

void TChessAbout::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    // A move or press over the picture shows the hand; these messages never reach TDialogTbl.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        if (OverIcon(message.LParam))
            ::SetCursor(handCursor_);
        break;
    case WM_LBUTTONUP:
        // The link opens on button release over the picture, whether or not the press began there.
        if (OverIcon(message.LParam))
            ShellOpen(Handle(), "open", MailLink().CStr(), nullptr, nullptr, SW_SHOW);
        break;
    default:
        TDialogTbl::Dispatch(message);
    }
}

void TChessAbout::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TDialogTbl::Paint(sender, canvas, rect);
    // Rows are drawn only when the dialog's own skin has an inner border; otherwise iconRect_ is
    // not updated either.
    if (!GetSkin().InnerBorder)
        return;
    canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextColor(skin_.TextColour);
    // The previous font is kept and selected back after the rows.
    const HGDIOBJ font = canvas->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    const bcbAnsiString values[RowCount] = {"0.4", "1.1", "Mar 23 2005", contacts_.Developer,
                                            contacts_.ContactAddress};
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    const int half = Width() / 2;
    for (int i = 0; i < RowCount; ++i) {
        // Row i starts at 5 + i * (15 + RowGap). For example, with RowGap 3 the last row, i = 4,
        // starts at 77.
        const int top = (skin_.RowGap + kRowHeight) * i + kRowTop;
        TRect label(kRowLeft, top, half - 10, top + kRowHeight);
        canvas->DrawText(labels_[i], &label, format);
        // The value box is the label box moved right by half the width, so labels end 10 pixels
        // short of the middle.
        TRect value(label.left + half, label.top, label.right + half, label.bottom);
        canvas->DrawText(values[i], &value, format);
        // Only the last row, the contact address, gets the picture. It is right-aligned inside the
        // value box with a 2-pixel margin, and iconRect_ becomes the area that OverIcon tests.
        if (i == RowCount - 1 && skin_.MailIcon) {
            iconRect_ = value;
            iconRect_.left = value.right - skin_.MailIcon->GetWidth() - 2;
            TRect icon = iconRect_;
            try {
                // DrawWholeBitmap gets a copy, so whatever it does to the rectangle leaves
                // iconRect_ as set.
                canvas->DrawWholeBitmap(&icon, skin_.MailIcon);
            } catch (const EDrawFail&) {
                // The row keeps its text; the link still works.
            }
        }
    }
    canvas->SelectObject(font);
}
