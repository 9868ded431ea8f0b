// The move history and the chat of the chess window.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "Desk/SquareCode.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"
#include "TChatTbl/TChatTbl.h"
#include "TEditTbl/TEditTbl.h"
#include "TGridTbl/TGridTbl.h"

namespace {

const char* const kInternalError = "Внутренняя ошибка";
const unsigned char kChatSystem = 2;
const unsigned char kChatUser = 0;

// Text from the server or another player, shown as written inside mark-up.
bcbAnsiString Plain(const bcbAnsiString& text)
{
    return TFormatTextTbl::Literal(text);
}

}

// Kinds outside 0 to FigureKindCount−1 add nothing, and kind 1's entry is empty, so that kind's
// moves start with the separating space alone.
void TGraphicsDesk::AppendFigureLetter(int kind, bcbAnsiString& text)
{
    static const char* const letters[FigureKindCount] = {"Ф", "", "С", "К", "Л ", "Кр"};
    if (kind >= 0 && kind < FigureKindCount)
        text += letters[kind];
}

void TGraphicsDesk::AppendSquare(const TDeskPos& square, bcbAnsiString& text)
{
    text += HistorySquareText(square);
}

// Both figures are read from the board at the move's squares, so the call must come before the
// move is applied. Otherwise nothing stands on From and an error is reported. The text is the
// moving figure's letter, a space, the From square, a separator ("-" move, "х" capture, "--" kind
// 2, "?" otherwise), the captured figure's letter, the To square, then "+" or "++", then " e.p."
// or a space and the promotion letter.
void TGraphicsDesk::AddMoveToHistory(const bcbAnsiString& caption, const TMoveUnit& move)
{
    Record("AddMoveToHistory", {caption, MoveText(move)});
    const TFigure* moving = GetFigure(move.From.File, move.From.Row);
    const TFigure* captured = GetFigure(move.To.File, move.To.Row);
    if (!moving) {
        bcbAnsiString squares;
        AppendSquare(move.From, squares);
        squares += "->";
        AppendSquare(move.To, squares);
        ShowError("Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (" + squares + ")",
                  kInternalError);
        return;
    }
    bcbAnsiString text;
    AppendFigureLetter(moving->Kind, text);
    text += " ";
    AppendSquare(move.From, text);
    text += move.Kind == 0 ? "-" : move.Kind == 1 ? "х" : move.Kind == 2 ? "--" : "?";
    if (captured)
        AppendFigureLetter(captured->Kind, text);
    AppendSquare(move.To, text);
    text += move.Check == 1 ? "+" : move.Check == 2 ? "++" : "";
    if (move.Special == 1)
        text += " e.p.";
    else if (move.Special == 2) {
        text += " ";
        AppendFigureLetter(PromotionKindOfLetter(move.Piece), text);
    }
    // Without a history grid the text is built but shown nowhere.
    if (!historyGrid_)
        return;
    try {
        // The cell is the one in the column named by caption, and the scroll bar is moved to its
        // end so the newest move stays in view.
        historyGrid_->CellForColumn(caption.CStr()).SetText(text.CStr());
        if (historyGrid_->ScrollBar)
            historyGrid_->ScrollBar->SetPosition(historyGrid_->ScrollBar->Max, true);
    } catch (...) {
        ShowError("Reason: Unhandled exception\nMethod: TGraphicsDesk::AddMoveToHistory", kInternalError);
    }
}

void TGraphicsDesk::AddChatLine(const bcbAnsiString& first, const bcbAnsiString& second, bool system,
                                const bcbAnsiString& message)
{
    Record("AddChatLine", {first, second, bcbAnsiString(system ? 1 : 0), message});
    if (!chatView_)
        return;
    TChessSkinItem* colours = skin_.GetByID(27);
    ChatTbl::TChatItem item;
    // System lines show first as given, so callers may pass mark-up, as ObserverJoined does. User
    // lines escape every part and read "[second] first>>message".
    if (system) {
        item.Text = first;
        item.Flag = kChatSystem;
        item.BackColor = colours->Colour(9);
        item.TextColor = colours->Colour(11);
    } else {
        item.Text = "<text-color=rgb(79,95,108)>[" + Plain(second) + "] " + Plain(first) +
                    ">><text-color=rgb(0,0,0)>" + Plain(message);
        item.Flag = kChatUser;
        item.BackColor = RGB(144, 173, 192);
        item.TextColor = colours->Colour(15);
    }
    chatView_->AddItem(item);
}

void TGraphicsDesk::ObserverJoined(const bcbAnsiString& nick, bool own)
{
    Record("ObserverJoined", {nick, bcbAnsiString(own ? 1 : 0)});
    // Another observer only gets a system chat line. The user's own joining turns the window into
    // an observer's: the suggest buttons and the exit question are skipped from then on.
    if (!own) {
        AddChatLine("<bold=Y>" + Plain(nick) + " <bold=N>наблюдает", "", true, "");
        return;
    }
    SetCaption("Шахматы :: наблюдатель");
    // The frame is the window's own: the system draws no new caption there.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Observer = true;
    gameState_ = gsRunning;
}

void TGraphicsDesk::ObserverLeft(const bcbAnsiString& nick)
{
    Record("ObserverLeft", {nick});
    AddChatLine("<bold=Y>" + Plain(nick) + " <bold=N>ушел", "", true, "");
}

void TGraphicsDesk::ChatKeyPress(TObject*, char& key)
{
    // Only Enter acts. An empty edit sends nothing.
    if (key != '\r' || !chatView_ || !chatEdit_)
        return;
    bcbAnsiString text = chatEdit_->Text();
    if (text.IsEmpty())
        return;
    // The chat line leaves as one line.
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    bool sent = false;
    SendChat(text, sent);
    // The edit is cleared and the key swallowed only after a successful send, so a failed send
    // keeps the text for another try.
    if (!sent)
        return;
    chatEdit_->SetText("");
    key = 0;
}
