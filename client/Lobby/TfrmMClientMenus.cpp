// The users menu: the chat modes, the players grid's player and the deferred games.
#include "Lobby/TfrmMClient.h"

#include "Option/TOption.h"
#include "UserList/TUserData.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "vcl/Buttons.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"

namespace {

// Fill colour put behind each menu picture.
const TColor PictureKey = clFuchsia;

}

void TfrmMClient::pmUsersPopup(TObject*)
{
    // PopupComponent names what the menu was opened over; without one the menu is left as it is.
    TComponent* component = pmUsers->PopupComponent;
    if (!component)
        return;
    // The menu is built anew on each popup from what it was opened over.
    pmUsers->Items()->Clear();
    // One bitmap serves all items: it is refilled and redrawn for each item that has a picture.
    TBitmap picture;
    picture.SetSize(ImageList1->Width(), ImageList1->Height());
    if (component == mChat_PlayersSay)
        AddChatItems(picture);
    else if (component == m_PlayersGrid)
        AddPlayerItems(picture, m_PlayersGrid->SelectedUser());
    else if (component == m_DefersGame.Grid())
        AddDeferredItems(picture);
}

TMenuItem* TfrmMClient::AddUsersItem(TBitmap& picture, const AnsiString& caption, int tag, bool checked,
                                     int pictureIndex, void (TfrmMClient::*handler)(TObject*))
{
    auto* item = new TMenuItem(pmUsers);
    item->SetCaption(caption);
    item->Tag = tag;
    item->SetChecked(checked);
    // A negative index gives an item with no picture.
    if (pictureIndex >= 0) {
        picture.Canvas()->Brush()->SetColor(PictureKey);
        picture.Canvas()->FillRect(TRect(0, 0, picture.Width(), picture.Height()));
        ImageList1->Draw(picture.Canvas()->Handle(), 0, 0, pictureIndex);
        item->SetBitmap(&picture);
    }
    if (handler)
        item->OnClick = TNotifyEvent(this, handler);
    pmUsers->Items()->Add(item);
    return item;
}

void TfrmMClient::AddChatItems(TBitmap& picture)
{
    TOption* options = Options();
    const int mode = options ? options->GetChatMode() : 0;
    // The tag of each item is its chat mode, 0 to 2, and only the current mode is checked.
    const char* const captions[] = {"Слышу всех", "Слышу друзей", "Чат отключен"};
    for (int tag = 0; tag < 3; ++tag)
        AddUsersItem(picture, captions[tag], tag, mode == tag, -1, &TfrmMClient::OnChatModeClick);
}

void TfrmMClient::AddPlayerItems(TBitmap& picture, const TUserData* record)
{
    // Only the nick is kept; the item handlers find the player again through MenuPlayer when
    // clicked.
    m_MenuNick = record ? AnsiString(record->Nick) : AnsiString();
    if (record) {
        AddUsersItem(picture, "Информация о '" + AnsiString(record->Nick) + "'", 0, false,
                     record->Status == TUserData::stPresent ? 14 : -1, &TfrmMClient::OnInfoItemClick);
        // Chat hiding and friend items are left out for the user's own nick.
        if (AnsiString(record->Nick) != GetOwnLogin()) {
            AddUsersItem(picture, "Не слышно в чате", 1, m_UserLists.NotHear.Contains(record->Nick), -1,
                         &TfrmMClient::OnNotHearItemClick);
            AddUsersItem(picture, "Друг", 1, m_UserLists.Friends.Contains(record->Nick), -1,
                         &TfrmMClient::OnFriendItemClick);
        }
    }
    // The online-only item, and the separator before it, appear only while the friends button is
    // down.
    if (!sbShowFriendsE->Down())
        return;
    // The separator is added only when player items come before it.
    if (pmUsers->Items()->Count() > 0)
        AddUsersItem(picture, "-", 0, false, -1, nullptr);
    TOption* options = Options();
    AddUsersItem(picture, "Только online", 1, options && options->GetOnlineOnly(), -1,
                 &TfrmMClient::OnOnlineOnlyClick);
}

void TfrmMClient::AddDeferredItems(TBitmap& picture)
{
    const Defer::TDeferUnit* unit = m_DefersGame.SelectedUnit();
    // A unit with none awaited gets no items.
    if (!unit || TDefersGame::NoneAwaited(*unit))
        return;
    // Id and club are kept so OnDeferredMenuItem can find the unit again on the click.
    m_MenuGameId = unit->Id;
    m_MenuGameClub = unit->Club;
    // With no one back the item raises the game; if the own login is back it leaves; otherwise it
    // joins; the tag carries that choice.
    if (!TDefersGame::AnyBack(*unit))
        AddUsersItem(picture, "Поднять партию", Defer::dmRaise, false, 1, &TfrmMClient::OnDeferredMenuItem);
    else if (TDefersGame::HasPlayer(*unit, GetOwnLogin(), Defer::dsBack))
        AddUsersItem(picture, "Уйти из партии", Defer::dmLeave, false, 3, &TfrmMClient::OnDeferredMenuItem);
    else
        AddUsersItem(picture, "Присоедениться к партии", Defer::dmJoin, false, 2, &TfrmMClient::OnDeferredMenuItem);
}

void TfrmMClient::OnChatMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbRight)
        return;
    // Mouse position is in the chat control's client coordinates and is turned into screen
    // coordinates for Popup.
    POINT at{X, Y};
    ::ClientToScreen(mChat_PlayersSay->Handle(), &at);
    // Set before Popup so pmUsersPopup builds the chat mode items.
    pmUsers->PopupComponent = mChat_PlayersSay;
    pmUsers->Popup(at.x, at.y);
}

void TfrmMClient::OnChatModeClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    // The item's tag is the chat mode set in AddChatItems.
    if (TOption* options = Options(); item && options)
        options->SetChatMode(item->Tag);
}

const TUserData* TfrmMClient::MenuPlayer() const
{
    const TUserList<TUserData>* list = m_PlayersGrid->ShownList();
    // Null when no list is shown, no nick was kept, or the nick is no longer in the shown list.
    return list && !m_MenuNick.IsEmpty() ? list->FindEntry(m_MenuNick.c_str()) : nullptr;
}

void TfrmMClient::OnInfoItemClick(TObject*)
{
    ShowUserInfo(MenuPlayer());
}

void TfrmMClient::OnNotHearItemClick(TObject*)
{
    const TUserData* record = MenuPlayer();
    if (!record)
        return;
    const bcbAnsiString nick = record->Nick;
    // Chat hiding is toggled in the local list only; nothing goes to the server.
    if (m_UserLists.NotHear.Contains(nick))
        m_UserLists.NotHear.Remove(nick);
    else
        m_UserLists.NotHear.AddOrUpdate(nick);
}

void TfrmMClient::OnFriendItemClick(TObject*)
{
    const TUserData* record = MenuPlayer();
    if (!record)
        return;
    const AnsiString nick(record->Nick);
    // Friend changes go to the server: "FR_DO R Bob" when Bob is already a friend, "FR_DO A Bob"
    // otherwise.
    const char* change = m_UserLists.Friends.Contains(record->Nick) ? "FR_DO R " : "FR_DO A ";
    SendMessageToServer((change + nick).c_str());
}

void TfrmMClient::OnOnlineOnlyClick(TObject*)
{
    TOption* options = Options();
    if (!options)
        return;
    // The setting is flipped, then the friends button's click handler runs again to apply it.
    options->SetOnlineOnly(!options->GetOnlineOnly());
    sbShowFriendsEClick(this);
}

void TfrmMClient::OnDeferredMenuItem(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    const Defer::TDeferUnit* unit = m_DefersGame.Find(m_MenuGameId, m_MenuGameClub);
    if (!item || !unit)
        return;
    // The command is built from the item's tag and the unit found again; an empty command sends
    // nothing.
    const AnsiString command = TDefersGame::MenuCommand(item->Tag, *unit);
    if (!command.IsEmpty())
        SendMessageToServer(command.c_str());
}
