#pragma once
#include "About/ChessContacts.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TDialogTbl/TDialogTbl.h"

// What the about box takes from the skin.
struct TChessAboutSkin {
    TBitmapTbl* MailIcon = nullptr; // not owned
    COLORREF TextColour = 0;
    short Spare = 0;
    // Extra pixels between rows.
    short RowGap = 0;
};

// Opens a document or link as the shell does; ShellExecuteA unless replaced.
using TShellOpenFunc = HINSTANCE (*)(HWND window, const char* verb, const char* file, const char* parameters,
                                     const char* folder, int show);

// "Информация": the module's versions, its developer and a contact row whose picture opens a
// message to the server's administrator in the user's mail program.
class TChessAbout : public TDialogTbl {
public:
    enum { RowCount = 5 };

    TChessAbout(TComponent* owner, TWinControl* parent);

    using TDialogTbl::SetSkin;
    void SetSkin(const TChessAboutSkin& skin);
    const TChessAboutSkin& AboutSkin() const { return skin_; }
    // Where the mail picture was last drawn: the link's hot area.
    const TRect& IconRect() const { return iconRect_; }

    // The developer, the contact address and the server shown and linked.
    void SetContacts(const TChessContacts& contacts);
    // "mailto:" with the contact address, a subject naming the server, a copy and a body.
    bcbAnsiString MailLink() const;
    static TShellOpenFunc ShellOpen;

    void Dispatch(TMessage& message) override;

    // Called by "ОК".
    TNotifyEvent OnClose;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void OkClick(TButtonTbl* sender);
    bool OverIcon(LPARAM point) const;

    TChessAboutSkin skin_;
    TChessContacts contacts_;
    bcbAnsiString labels_[RowCount];
    TRect iconRect_;
    HCURSOR handCursor_ = nullptr;
};
