/*
 * Helpers that give the small windows a tool-window frame and place buttons along their bottom
 * edge.
 */
#include "WindowParts.h"

namespace windowparts {

void MakeToolWindow(TForm* form, const char* caption, int width, int height)
{
    form->SetCaption(caption);
    form->SetBorderStyle(bsToolWindow);
    form->SetBorderIcons(biSystemMenu);
    form->SetBounds(form->Left(), form->Top(), width, height);
}

TButton* AddBottomButton(TForm* form, const char* caption, int right, int width, TNotifyEvent onClick)
{
    TButton* button = new TButton(form);
    button->SetParent(form);
    button->SetCaption(caption);
    // The top comes from the form's client height, so the form's size must be set before the
    // button is added.
    button->SetBounds(right - width, form->ClientRect().Height() - kMargin - kButtonHeight, width, kButtonHeight);
    button->OnClick = onClick;
    return button;
}

}
