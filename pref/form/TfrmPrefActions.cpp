// The player's actions.
#include "TfrmPref.h"

void TfrmPref::HideActionButtons()
{
    for (TButton* button : {bAgree, sbDropCards, bHalfWhist}) {
        button->SetVisible(false);
        button->SetEnabled(false);
        button->Hint = "";
    }
}

void TfrmPref::ArrangeActionButtons()
{
    int width = 0;
    for (TButton* button : {sbDropCards, bAgree, bHalfWhist})
        if (button->Visible())
            width += button->Width() + 3;
    int left = Panel2->Width() / 2 - width / 2;
    for (TButton* button : {sbDropCards, bAgree, bHalfWhist})
        if (button->Visible()) {
            button->SetBounds(left, ImageOurPlayer->Top() - button->Height() - 3, button->Width(), button->Height());
            left += button->Width() + 3;
        }
}

void TfrmPref::ResetDeal()
{
    m_State.Set(0);
}

void TfrmPref::SoundOn()
{
    m_Settings.Sound = true;
}

void TfrmPref::SoundOff()
{
    m_Settings.Sound = false;
}
