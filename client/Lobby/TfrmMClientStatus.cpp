// The lobby's status bar: players on-line, progress of a list, connection picture.
#include "Lobby/TfrmMClient.h"

#include "Lobby/TPacedPaint.h"

#include "StatusBar/TPanelConnectState.h"
#include "StatusBar/TPanelLoader.h"
#include "StatusBar/TStatusBarTbl.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"

// Adds the text, connection-picture and loader panels to the bar in this order and sizes the bar
// to fill m_StatusPanel. The paced painter is made last, bound to the form's handle and the bar's
// handle.
void TfrmMClient::CreateStatusBar()
{
    m_StatusBar = new TStatusBarTbl(m_StatusPanel, m_StatusPanel);
    m_StatusText = new TStatusBarPanelTbl(m_StatusBar, TStatusBarPanelTbl::AlignLeft);
    m_ConnectState = new TPanelConnectState(m_StatusBar, ImageList1, TStatusBarPanelTbl::AlignRight);
    m_Loader = new TPanelLoader(m_StatusBar, TStatusBarPanelTbl::AlignRight);
    m_StatusBar->AddPanel(m_StatusText);
    m_StatusBar->AddPanel(m_ConnectState);
    m_StatusBar->AddPanel(m_Loader);
    m_StatusBar->SetVisible(true);
    m_StatusBar->SetBounds(0, 0, m_StatusPanel->Width(), m_StatusPanel->Height());
    m_StatusPaint.reset(new TPacedPaint(Handle(), m_StatusBar->Handle()));
}

// The paced painter goes first, while the bar whose handle it holds still exists. The panels go
// before the bar that holds them. Each pointer is cleared, so a later resize finds null and does
// nothing.
void TfrmMClient::DestroyStatusBar()
{
    m_StatusPaint.reset();
    delete m_ConnectState;
    m_ConnectState = nullptr;
    delete m_Loader;
    m_Loader = nullptr;
    delete m_StatusText;
    m_StatusText = nullptr;
    delete m_StatusBar;
    m_StatusBar = nullptr;
}

namespace {
// A value that is already shown is not set again: each setting redraws its item.
void ShowProgress(TPanelLoader* loader, int maximum, TPanelConnectState* state, int image)
{
    if (loader->GetMaximum() != maximum)
        loader->SetMaximum(maximum);
    if (state->GetImage() != image)
        state->SetImage(image);
}
}

// A list of count items is loading: the loader's maximum becomes count and the connection picture
// becomes image 11. EndProgress puts back maximum 0 and image 12, and neither call touches a value
// that is already shown.
void TfrmMClient::BeginProgress(int count)
{
    ShowProgress(m_Loader, count, m_ConnectState, 11);
}

void TfrmMClient::EndProgress()
{
    ShowProgress(m_Loader, 0, m_ConnectState, 12);
}

// Keeps the bar the size of its panel. A resize before CreateStatusBar or after DestroyStatusBar
// finds a null pointer and is ignored.
void TfrmMClient::m_StatusPanelResize(TObject*)
{
    if (m_StatusBar && m_StatusPanel)
        m_StatusBar->SetBounds(0, 0, m_StatusPanel->Width(), m_StatusPanel->Height());
}
