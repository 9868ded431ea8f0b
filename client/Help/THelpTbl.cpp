/*
 * Shows the welcome text as a borderless topmost popup over a plain background with a border. The
 * constructor fixes the width, then sizes the height once by drawing the text on a device context
 * of the window and reading where it ended. Each paint then draws the background, the text inside
 * TextRect's margins and the border, in that order. Losing the focus or being deactivated hides
 * the window.
 */
#include "Help/THelpTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

namespace {
const char WelcomeText[] =
    "<bold=Y font-size=14>Добро пожаловать на игровой сервер!\n\n"
    "<bold=N font-size=12>Для того чтобы начать игру, Вам необходимо <bold=Y>зарегистрироваться<bold=N>, если вы уже "
    "это сделали и имеете имя и пароль для входа, выберите закладку 'Авторизация', заполните поля и нажимите кнопку "
    "'Подключиться'.\n\n"
    "Если Вы еще <bold=Y>не зарегистрированы,<bold=N> выберите закладку <bold=Y>'Новый игрок'<bold=N>, придумайте и "
    "введите имя, которое будет Вас уникально идентифицировать в системе, именно так игроки будут вас называть в "
    "игровом чате. Придумайте пароль для доступа к серверу, помните, пароль не должен быть простым  и слишком "
    "коротким, рекомендуемая длинна пароля от 4 до 8 символов. После чего следует нажать кнопку "
    "<bold=Y>'Подключиться'<bold=N>. Если введенное Вами имя зянято, или не прошло фильтр цензуры, следует "
    "повторить попытку с другим именем.\n\n"
    "<text-color=rgb(128,128,128)>Введенные имя и пароль будут сохранены, и в следующий раз их вводить не придется";

const COLORREF LightYellow = 0xE1FFFF;
}

THelpTbl::THelpTbl(TComponent* AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(bsNone);
    background_.SetBitmap(nullptr, LightYellow);
    // Only the z-order changes: the window is not moved, resized or activated.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    text_.SetText(WelcomeText);
    SetWidth(WindowWidth);

    HDC dc = GetDC(Handle());
    TCanvasTbl canvas(dc);
    // Same 10 and 5 pixel margins as TextRect; the huge bottom edge leaves the text room to run
    // its full length.
    TRect area(10, 5, WindowWidth - 10, 0x7FFF);
    TPoint end = text_.Draw(&canvas, &area, true);
    ReleaseDC(Handle(), dc);
    // Text height plus 5 pixels above and 5 below: a text ending at y 205 gives 205 - 5 + 10 =
    // 210.
    SetHeight(end.y - area.top + 10);
}

void THelpTbl::CreateParams(TCreateParams& Params)
{
    TForm::CreateParams(Params);
    // The frame and caption bits are removed and WS_POPUP set, making it a top-level window with
    // no border.
    Params.Style &= ~(WS_CHILD | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_CAPTION);
    Params.Style |= WS_POPUP;
}

TRect THelpTbl::TextRect() const
{
    TRect client = ClientRect();
    return TRect(client.left + 10, client.top + 5, client.right - 10, client.bottom - 5);
}

void THelpTbl::PaintWindow(HDC dc)
{
    TRect client = ClientRect();
    background_.Draw(dc, client.left, client.top, client.Width(), client.Height());
    TCanvasTbl canvas(dc);
    TRect area = TextRect();
    text_.Draw(&canvas, &area, false);
    // The border is drawn last so that it stays on top of the text.
    border_.Draw(dc, client.left, client.top, client.Width(), client.Height());
}

void THelpTbl::Dispatch(TMessage& Message)
{
    // The window hides, and the message still goes on to the form's own handling.
    if (Message.Msg == WM_KILLFOCUS || (Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) == WA_INACTIVE))
        Hide();
    TForm::Dispatch(Message);
}
