#pragma once
#include "TBullet.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

// The score-sheet window "Пуля": a sizable tool window whose picture shows the table's sheet in
// full layout, drawn again at every show and resize. Frees itself when closed.
class TfrmAccount : public TForm {
public:
    // The painter is not owned; null: the picture stays empty.
    TfrmAccount(TComponent* AOwner, TBullet* bullet);

    TImage* ImageForAccount;
    // Called with the window when it closes, before it is freed.
    TNotifyEvent CloseClosure;
    // Set when the table made the window its child; clear when it stands on its own.
    bool Embedded = false;

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void DrawSheet();

    TBullet* bullet_;
};
