// The players grid and the switch between all players and friends.
#include "Lobby/TfrmMClient.h"

#include "Option/TOption.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"

// Builds the players grid on Panel3, showing the AllPlayers list first. Columns 0 and 1 get fixed
// widths of 18 and 65 before the column count is set, and FitPlayersColumns then stretches column
// 1 to fill the panel.
void TfrmMClient::CreatePlayersGrid()
{
    m_PlayersGrid = new TCurrentUserGrid(Panel3, true, &m_UserLists.AllPlayers, ImageList1);
    m_PlayersGrid->Name = "PlayersGrid";
    m_PlayersGrid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goRowSelect |
                              goThumbTracking);
    m_PlayersGrid->SetFixedCols(0);
    m_PlayersGrid->SetRowCount(2);
    m_PlayersGrid->SetDefaultRowHeight(16);
    m_PlayersGrid->SetColWidths(0, 18);
    m_PlayersGrid->SetColWidths(1, 65);
    m_PlayersGrid->SetAlign(alClient);
    m_PlayersGrid->SetPopupMenu(pmUsers);
    m_PlayersGrid->SetColCount(3);
    m_PlayersGrid->SetColumnTitle(0, "");
    m_PlayersGrid->SetColumnTitle(1, "Ник");
    m_PlayersGrid->SetColumnTitle(2, "Место");
    m_PlayersGrid->SetClubDictionary(&m_ClubDictionary);
    m_PlayersGrid->OnUserInfo = TUserInfoEvent(this, &TfrmMClient::ShowUserInfo);
    FitPlayersColumns();
}

// Gives column 1 the client width that columns 0 and 2 (and 3, when shown) leave, less 5. For
// example, a 200-wide grid with columns of 18 and 64 gives 200 - 18 - 64 - 5 = 113. Any other
// column count is left alone, and nothing happens while no grid exists.
void TfrmMClient::FitPlayersColumns()
{
    if (!m_PlayersGrid)
        return;
    TCurrentUserGrid& grid = *m_PlayersGrid;
    const int width = grid.ClientWidth();
    if (grid.ColCount() == 3)
        grid.SetColWidths(1, width - grid.ColWidths(0) - grid.ColWidths(2) - 5);
    else if (grid.ColCount() == 4)
        grid.SetColWidths(1, width - grid.ColWidths(0) - grid.ColWidths(2) - grid.ColWidths(3) - 5);
}

void TfrmMClient::Panel3Resize(TObject*)
{
    FitPlayersColumns();
}

// Applies a deferred refresh. Only when m_PlayersGridStale is set does it clear the flag, recount
// the rows from the shown list and repaint, so repeated calls cost nothing until the grid is
// marked stale again.
void TfrmMClient::ShowStalePlayersGrid()
{
    if (m_PlayersGridStale) {
        m_PlayersGridStale = false;
        m_PlayersGrid->UpdateRowCount();
        m_PlayersGrid->Invalidate();
    }
}

void TfrmMClient::sbShowAllEClick(TObject*)
{
    m_PlayersGrid->ShowList(&m_UserLists.AllPlayers);
}

void TfrmMClient::sbShowFriendsEClick(TObject*)
{
    // With no options object, or with the on-line-only setting off, every friend is shown; with it
    // on, only the friends on-line are shown.
    TOption* options = Options();
    m_PlayersGrid->ShowList(options && options->GetOnlineOnly() ? &m_UserLists.OnlineFriends
                                                                 : &m_UserLists.Friends);
}
