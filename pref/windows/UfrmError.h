#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The table's error window: a caption, a message and a button that counts the seconds down
// until the window closes by itself. Frees itself when closed.
class TfrmError : public TForm {
public:
    static constexpr int kSeconds = 25;
    // A longer message is cut.
    static constexpr int kMaxText = 4096;

    explicit TfrmError(TComponent* AOwner);

    TMemo* Memo1;
    TButton* bClose;
    TTimer* CloseTimer;
    // Called with the window when it closes, before it is freed.
    TNotifyEvent CloseClosure;

    // Replaces the message and counts down from kSeconds again.
    void SetErrorText(const bcbAnsiString& text);
    void StartCountdown(int seconds);
    int Ticks() const { return ticks_; }

    void CloseTimerTimer(TObject* Sender);
    void bCloseClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void ShowSecondsLeft(int seconds);

    int ticks_ = 0;
    int length_ = 0;
};
