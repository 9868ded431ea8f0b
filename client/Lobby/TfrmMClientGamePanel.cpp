// The game panel: the clubs list, or the tables module of a club.
#include "Lobby/TfrmMClient.h"

#include "Clubs/TTest.h"
#include "GameProducer/TGameProducerUnit.h"
#include "IPlaceInterface.h"
#include "PanelDisp/EDisp.h"
#include "PanelDisp/TPanelDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include "vcl/MessageBox.h"

// Returns false for a null button; otherwise the button's name is the club word, and the result is
// whether that club's module loaded.
bool TfrmMClient::EvClickOnClub(TTest* button)
{
    if (!button)
        return false;
    return LoadClubPanel(button->GetName().Std().c_str());
}

void TfrmMClient::OnClubButtonClick(TTest* button)
{
    EvClickOnClub(button);
}

bool TfrmMClient::LoadClubPanel(const AnsiString& club)
{
    try {
        // The club word comes from the server: only a plain folder name makes a path.
        if (!TGameProducerUnit::IsPlainFolderName(club))
            throw EDisp(EDisp::LibraryNotLoaded, bcbAnsiString(club));
        // For a club word "ABC" this loads ABC\Kel_TBL.dll under the program folder into the game
        // panel.
        m_GamePanel->LoadModule(bcbAnsiString(ProgramFolder() + club + "\\Kel_TBL.dll"));
        return true;
    } catch (const EDisp&) {
        // A module that cannot be loaded, or a club word that is not a plain folder name, puts the
        // clubs list back as the panel's client before the notice.
        m_GamePanel->SetClient(&m_Clubs);
        ShowMessageBox(nullptr, "Игровой модуль не найден, скачайте обновление", "Информация",
                       MB_OK | MB_ICONINFORMATION);
    } catch (...) {
        // Any other exception only shows a box and leaves the panel's client as it was; the method
        // then returns false.
        ShowMessageBox(nullptr, "Reason:\tGot exception\nMethod:\tTfrmMClient::EvClickOnClub", "Exception", MB_OK);
    }
    return false;
}

void TfrmMClient::OnPanelUnload()
{
    RestoreClubsPanel();
}

void TfrmMClient::RestoreClubsPanel()
{
    if (!m_GamePanel)
        return;
    // The module is unloaded before the clubs list becomes the client again.
    m_GamePanel->UnloadModule();
    m_GamePanel->SetClient(&m_Clubs);
}

void TfrmMClient::OnPanelSend(const char* command, const char* prefix)
{
    // A non-empty prefix is joined with one space: prefix "T1" and command "MOVE" send "T1 MOVE";
    // a null or empty prefix sends the command alone.
    if (prefix && *prefix)
        SendMessageToServer((AnsiString(prefix) + " " + command).c_str());
    else
        SendMessageToServer(command);
}

AnsiString TfrmMClient::PagePlace() const
{
    // Only a client that implements IPlaceInterface gives a place; a missing panel or any other
    // client gives an empty string.
    auto* place = m_GamePanel ? dynamic_cast<IPlaceInterface*>(m_GamePanel->Client()) : nullptr;
    if (!place)
        return AnsiString();
    char text[512] = {};
    place->GetPlace(text, sizeof text);
    // The last byte is forced to a terminator even if GetPlace filled all 512 bytes.
    text[sizeof text - 1] = '\0';
    return AnsiString(text);
}
