#include "TProfilePage.h"
#include "IUserCtrl/IUserCtrl.h"
#include "PageName.h"

TProfilePage::TProfilePage(const char* ownLogin) : m_OwnLogin(ownLogin) {}

void TProfilePage::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "__INFO");
}

IUserCtrl* TProfilePage::UserCtrl() const
{
    return dynamic_cast<IUserCtrl*>(m_HostInterface);
}
