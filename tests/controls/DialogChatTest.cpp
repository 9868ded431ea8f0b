/*
 * Exercises the skinned dialog and chat controls by building them on a host form, driving them
 * with Windows messages and checking positions and screen pixels. A probe subclass catches the
 * system drag command, so the tests can count the frame's drag handling without moving the window.
 * The dialog tests cover the right-to-left button row, the non-client frame that the caption bar
 * reserves, a text dialog growing to fit its text, and the icon-and-text layout whichever is set
 * first. The chat test adds entries until they overflow and checks that the scroll range, in
 * five-pixel steps, follows the newest entry.
 */
#include "ControlsKit.h"
#include "TChatTbl/TChatTbl.h"
#include "TTextDialog/TTextDialog.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

// A dialog that records the drag command instead of letting Windows run it.
class TDragProbe : public TTextDialog {
public:
    using TTextDialog::TTextDialog;
    // Incremented once per caught drag command; the test reads it after each simulated mouse
    // message.
    int drags = 0;
    // Only a caption move command is caught; every other message takes the dialog's normal route.
    void Dispatch(TMessage& message) override
    {
        // SC_MOVE combined with HTCAPTION is the system command that starts a caption drag;
        // returning early keeps it from the base dispatcher, so the window is never actually
        // moved.
        if (message.Msg == WM_SYSCOMMAND && message.WParam == (SC_MOVE | HTCAPTION)) {
            ++drags;
            return;
        }
        TTextDialog::Dispatch(message);
    }
};

// Synthetic mouse messages do not touch the thread's key state, so the test sets the left button's
// down bit (0x80) by hand before sending them.
void HoldLeftButton(bool held)
{
    // The whole table is read back first, so only the VK_LBUTTON entry changes when it is written.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

}

// Lays three buttons out in a row, skins the frame, and checks that a press on the caption starts
// a drag while a plain move does not.
TEST(Dialog, ButtonRowFrameAndDragging)
{
    THostForm host(460, 360);
    TSkinKit kit;
    auto* dialog = new TDragProbe(host.Form(), host.Form());
    dialog->SetBounds(20, 20, 300, 200);
    DialogTbl::TButtonUnit unit;
    // One unit object is reused for every button; only its caption changes between the AddButton
    // calls.
    for (const char* caption : {"Да", "Нет", "Отмена"}) {
        unit.Caption = caption;
        dialog->AddButton(&unit);
    }
    // The first button added sits rightmost; the lefts 204, 108 and 12 are 96 apart, so each
    // button takes a 96-pixel slot going leftward.
    EXPECT_EQ(dialog->Button(0)->Left(), 204);
    EXPECT_EQ(dialog->Button(1)->Left(), 108);
    EXPECT_EQ(dialog->Button(2)->Left(), 12);

    TDialogSkin skin;
    skin.Buttons = kit.ButtonSkin();
    skin.Background = &kit.background;
    skin.OuterBorder = &kit.border;
    skin.InnerBorder = &kit.thinBorder;
    skin.CaptionBar = &kit.captionImage;
    skin.Separator = &kit.separatorImage;
    skin.CaptionColor = RGB(255, 255, 200);
    dialog->SetSkin(&skin);
    dialog->SetCaption("Предложение ничьей");
    Settle(host.Handle());
    // The client is inset by the 6-pixel outer frame on every side, plus the 20-pixel caption bar
    // at the top.
    const RECT client = ClientInWindow(dialog->Handle());
    EXPECT_EQ(client.left, 6);
    EXPECT_EQ(client.top, 20 + 6);
    // These coordinates are window coordinates: (0, 0) is the frame corner drawn with border piece
    // 0, and (150, 5) lies inside the caption bar.
    EXPECT_EQ(ScreenPixelAwait(dialog->Handle(), 0, 0, Colour::BorderPiece[0]), Colour::BorderPiece[0]);
    EXPECT_EQ(ScreenPixelAwait(dialog->Handle(), 150, 5, Colour::CaptionCell[1]), Colour::CaptionCell[1]);
    Shot(host.Handle(), "dialog.png");

    // Moving over the frame without a button pressed does not drag; a press does.
    HoldLeftButton(false);
    // With the button reported as up, a move over the caption area must not produce a drag
    // command.
    SendNcMouse(dialog->Handle(), WM_NCMOUSEMOVE, 150, 10);
    EXPECT_EQ(dialog->drags, 0);
    HoldLeftButton(true);
    // The same point with the button held starts exactly one drag.
    SendNcMouse(dialog->Handle(), WM_NCLBUTTONDOWN, 150, 10);
    // The button is released again so that no later message sees it held.
    HoldLeftButton(false);
    EXPECT_EQ(dialog->drags, 1);

    // Without a caption bar no frame space is reserved.
    skin.CaptionBar = nullptr;
    // The changed skin object is passed in again, and the frame is then measured afresh.
    dialog->SetSkin(&skin);
    EXPECT_EQ(ClientInWindow(dialog->Handle()).top, 0);
}

// A text dialog grows in height until its text fits, and never shrinks back afterwards.
TEST(Dialog, TextDialogGrowsWithItsText)
{
    THostForm host(460, 400);
    TSkinKit kit;
    auto* dialog = new TTextDialog(host.Form(), host.Form());
    dialog->SetBounds(20, 20, 240, 80);
    TRect content;
    dialog->GetContentRect(&content);
    EXPECT_EQ(content.left, 4) << "without an icon the text starts 4 pixels in";

    dialog->SetText("Коротко");
    // A short text fits in the starting 80 pixels, so the height stays the same.
    EXPECT_EQ(dialog->Height(), 80);
    std::string longText;
    // Thirty copies make a line far wider than 240 pixels, so it has to wrap onto many lines.
    for (int i = 0; i < 30; ++i)
        longText += "Длинный текст сообщения ";
    dialog->SetText(longText.c_str());
    const int grown = dialog->Height();
    EXPECT_GT(grown, 80);
    dialog->GetContentRect(&content);
    EXPECT_GE(content.bottom, dialog->GetTextRect().bottom) << "the text fits";
    dialog->SetText("Коротко");
    // The short text would fit in 80 again, but the grown height is kept.
    EXPECT_EQ(dialog->Height(), grown) << "never smaller";
    Settle(host.Handle());
    Shot(host.Handle(), "text-dialog.png");
}

// Runs the same layout twice, with the icon set before the text and then after it, and expects
// identical results.
TEST(Dialog, TextDialogLaysItsTextOutBesideItsIconWhicheverIsSetFirst)
{
    const char* text = "Выиграли черные. Белым мат!\n\nРейтинг игрока 'alice': 1510.500\n"
                       "Рейтинг игрока 'bob': 1490.000\n\nХотите сыграть еще партию?";
    const int iconSize = 16;
    // Holds the height from the text-first pass, so the icon-first pass can be compared with it.
    int heightOfFirst = 0;
    for (bool iconFirst : {false, true}) {
        SCOPED_TRACE(iconFirst ? "icon, then text" : "text, then icon");
        THostForm host(460, 400);
        TSkinKit kit;
        auto* dialog = new TTextDialog(host.Form(), host.Form());
        dialog->SetBounds(20, 20, 300, 80);
        TDialogSkin skin;
        skin.Background = &kit.background;
        skin.InnerBorder = &kit.thinBorder;
        dialog->SetSkin(&skin);
        TBitmapPiece icon;
        icon.Set(kit.Picture(TSkinKit::ScrollStrip), TRect(0, 0, iconSize, iconSize));
        if (iconFirst)
            dialog->SetIcon(&icon);
        dialog->SetText(text);
        if (!iconFirst)
            dialog->SetIcon(&icon);

        TRect content;
        dialog->GetContentRect(&content);
        // The content starts after the 16-pixel icon plus a 4-pixel gap, at 20.
        EXPECT_EQ(content.left, iconSize + 4);
        const TRect laid = dialog->GetTextRect();
        // The text is inset further by the thin border's piece width and another 4 pixels inside
        // the content.
        EXPECT_EQ(laid.left, content.left + kit.thinBorder.PieceWidth + 4) << "the text starts inside the frame";
        EXPECT_LE(laid.right, content.right);
        EXPECT_LE(laid.bottom, content.bottom) << "the dialog grew until the text fits";
        if (iconFirst) {
            EXPECT_EQ(dialog->Height(), heightOfFirst) << "the order does not change the height";
        }
        heightOfFirst = dialog->Height();

        // The band left of the frame shows the icon on the background, and nothing of the text.
        const RECT inner{laid.left, laid.top, laid.right, laid.bottom};
        // A pixel counts as text when its three channels add up to less than 120, that is, when it
        // is near black.
        const auto isText = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 40; };
        EXPECT_GT(CountClientPixelsAwait(dialog->Handle(), inner, isText, 1), 0) << "the text was painted";
        const RECT band{0, 0, content.left, dialog->ClientHeight()};
        const auto isIcon = [](COLORREF c) { return c == Colour::ScrollCell[0]; };
        // Waits until all 256 pixels of the 16 by 16 icon appear in the band to the left of the
        // content.
        EXPECT_EQ(CountClientPixelsAwait(dialog->Handle(), band, isIcon, iconSize * iconSize), iconSize * iconSize);
        // Apart from the icon, the band may show only the two background tile colours, so no text
        // has spilled into it.
        EXPECT_EQ(CountClientPixels(dialog->Handle(), band, [](COLORREF c) {
                      return c != Colour::ScrollCell[0] && c != Colour::TileLeft && c != Colour::TileRight;
                  }),
                  0);
        Shot(host.Handle(), iconFirst ? "text-dialog-icon-first.png" : "text-dialog-icon-after-text.png");
    }
}

// Fills a chat past its height and checks the scroll range, the offset that keeps the newest entry
// in view, and that entries are not laid out again.
TEST(Chat, EntriesLaidOutOnceAndScrolledToTheNewest)
{
    THostForm host;
    TSkinKit kit;
    auto* chat = new TChatTbl(host.Form());
    // No border, only a tiled background.
    TPanelSkin skin{nullptr, &kit.background};
    chat->SetSkin(&skin);
    chat->SetBounds(20, 20, 220, 100);
    // The scroll bar is placed on the host form, beside the chat rather than inside it.
    chat->ScrollBar->SetParent(host.Form());
    chat->ScrollBar->Skin = &kit.scrollImage;
    chat->ScrollBar->SetWidth(16);
    UpdateFrame(chat);
    chat->CreateChatFont();
    ASSERT_EQ(chat->ClientHeight(), 100);

    ChatTbl::TChatItem item;
    item.BackColor = RGB(255, 250, 220);
    item.TextColor = RGB(0, 0, 0);
    // Entries are added until their total height exceeds the 100-pixel client, leaving at least
    // one pixel of overflow.
    for (int i = 0; chat->TotalHeight() <= 100; ++i) {
        item.Text = ("<bold=Y>Игрок" + std::to_string(i) + ":</bold> сообщение").c_str();
        chat->AddItem(item);
    }
    const int excess = chat->TotalHeight() - 100;
    // The bar's maximum counts 5-pixel steps, rounded up: with an overflow of 12, (12 + 4) / 5 =
    // 3.
    EXPECT_EQ(chat->ScrollBar->Max, (excess + 4) / 5);
    // The offset is in pixels and equals the whole overflow, even when that is not a multiple of
    // 5.
    EXPECT_EQ(chat->ScrollOffset(), excess) << "the bottom of the newest entry shows";

    // An entry that leaves the range as it is still scrolls to the newest.
    item.Text = "";
    chat->AddItem(item);
    EXPECT_EQ(chat->ScrollOffset(), chat->TotalHeight() - 100);

    chat->ScrollBar->SetPosition(1, true);
    // One bar step moves the view by 5 pixels.
    EXPECT_EQ(chat->ScrollOffset(), 5);
    const int firstHeight = chat->Item(0).Height;
    // A narrower chat would wrap text differently, yet the first entry keeps the height it was
    // given when it was added.
    chat->SetBounds(20, 20, 120, 100);
    EXPECT_EQ(chat->Item(0).Height, firstHeight) << "laid out once";
    Settle(host.Handle());
    Shot(host.Handle(), "chat.png");
}
