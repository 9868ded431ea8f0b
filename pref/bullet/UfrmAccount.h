#pragma once
#include <functional>

#include "TBullet.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

// The score-sheet window "Пуля": a sizable tool window whose picture shows the table's sheet in
// full layout, drawn again at every show and resize. Frees itself when closed.
class TfrmAccount : public TForm {
public:
    // Asked for the painter at every drawing, since its owner makes it anew; it is not owned. A
    // null painter leaves the picture empty.
    using TPainter = std::function<TBullet*()>;
    TfrmAccount(TComponent* AOwner, TPainter painter);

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

    TPainter painter_;
};
