#pragma once
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The pieces the table's small windows share.
namespace windowparts {

const int kMargin = 8;
const int kButtonHeight = 25;

// A tool window with a close box, of that caption and outer size.
void MakeToolWindow(TForm* form, const char* caption, int width, int height);
// A button of the form at its bottom, its right edge at right.
TButton* AddBottomButton(TForm* form, const char* caption, int right, int width, TNotifyEvent onClick);

}
