#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// What the game-over window asks of its table.
class IGameOverOwner {
public:
    virtual void ShowBulletWindow() = 0;
    // Closes the table whatever its state.
    virtual void ForceClose() = 0;

protected:
    ~IGameOverOwner() = default;
};

// The window that tells why the party ended and offers the score sheet. Closing it only hides
// it and closes the table.
class TfrmGameOver : public TForm {
public:
    // A longer reason is cut.
    static constexpr int kMaxReason = 1024;

    // The table may be none: the buttons then only close the window.
    TfrmGameOver(TComponent* AOwner, IGameOverOwner* table);

    TLabel* Label1;
    TButton* bClose;
    TButton* bShowBullet;

    // The label for the GAME_OVER text: its code, a blank and what the code takes.
    void SetReason(const bcbAnsiString& text);

    void bShowBulletClick(TObject* Sender);
    void bCloseClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    IGameOverOwner* table_;
};
