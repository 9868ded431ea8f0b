// The responses tab of the information window.
#include "InfoWindow/TfrmInfo.h"
#include "InfoWindow/IInfoOwner.h"
#include "TChat/TChat.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
const TColor ViewColor = RGB(214, 223, 255);
const TColor HeadingBackground = RGB(181, 199, 222);
const TColor NewHeadingColor = RGB(103, 131, 167);
const TColor UpdatedHeadingColor = RGB(255, 0, 0);
// The limit passed to the view's SetLineLimit; each response takes two lines, a heading and a
// body.
const int ViewLineLimit = 50;
// The tag of a heading line: the author is its first word.
const int HeadingTag = 1;

bcbAnsiString CutWord(bcbAnsiString& text)
{
    return CutFirst(text, bcbAnsiString(" "));
}
}

void TfrmInfo::EnsureResponsesView()
{
    // The view is created once; the input panel is shown on every call.
    if (!m_ResponsesView) {
        m_ResponsesView = new TChat(Panel2);
        m_ResponsesView->SetParent(Panel2);
        m_ResponsesView->SetAlign(alClient);
        m_ResponsesView->SetColor(ViewColor);
        m_ResponsesView->SetColorMode(TChat::cmOneColor);
        m_ResponsesView->SetLineLimit(ViewLineLimit);
        m_ResponsesView->SetVisible(true);
    }
    Panel3->SetVisible(true);
}

void TfrmInfo::ClearResponses()
{
    if (m_ResponsesView)
        m_ResponsesView->Clear();
    lResponceMemo->Clear();
    lCapacity->SetCaption(IntToStr(lResponceMemo->MaxLength()));
    Button2->SetEnabled(false);
    // Clearing the flag makes the next visit to the tab fetch the responses again.
    m_ResponsesFetched = 0;
}

void TfrmInfo::AddResponse(const AnsiString& text)
{
    EnsureResponsesView();
    // The words are cut off in order: author, subject, date, time, the "N" flag, the "UPD" flag,
    // then the text, with '#' for line breaks; e.g. "A B d t N UPD x#y" gives the heading "A [d
    // t]" and a body of lines x and y.
    bcbAnsiString rest(text);
    const bcbAnsiString author = CutWord(rest);
    const bcbAnsiString about = CutWord(rest);
    const bcbAnsiString date = CutWord(rest);
    const bcbAnsiString time = CutWord(rest);
    const AnsiString heading = AnsiString(author) + " [" + AnsiString(date) + " " + AnsiString(time) + "]";
    // A response about another player is dropped.
    if (AnsiString(about) != m_PlayerNick)
        return;
    // "N" gives the new heading colour; any other word gives the updated colour.
    const TColor headingColor = CutWord(rest) == "N" ? NewHeadingColor : UpdatedHeadingColor;
    if (CutWord(rest) == "UPD") {
        // The response replaces the author's last one, when the view still shows it.
        for (int i = m_ResponsesView->LineCount() - 1; i >= 0; --i) {
            TLabel* line = m_ResponsesView->Line(i);
            bcbAnsiString shown(line->Caption());
            if (line->Tag != HeadingTag || CutWord(shown) != author)
                continue;
            if (i + 1 < m_ResponsesView->LineCount() && m_ResponsesView->Line(i + 1)->Tag != HeadingTag)
                m_ResponsesView->DeleteLine(i + 1);
            m_ResponsesView->DeleteLine(i);
            break;
        }
    }
    // The tag marks the line as a heading for that search.
    m_ResponsesView->AddLine(heading, taRightJustify, true, HeadingBackground, headingColor)->Tag = HeadingTag;
    // '#' becomes a line break again, undoing the replacement done in Button2Click.
    m_ResponsesView->AddLine(AnsiString(ReplaceChar(rest, '#', bcbAnsiString("\r\n"))), taLeftJustify, false,
                             ViewColor, clBlack);
}

void TfrmInfo::lResponceMemoChange(TObject*)
{
    const AnsiString text = lResponceMemo->Text();
    // The characters left are the limit minus the length, e.g. 150 - 40 = 110.
    lCapacity->SetCaption(IntToStr(lResponceMemo->MaxLength() - text.Length()));
    Button2->SetEnabled(!text.IsEmpty());
}

void TfrmInfo::Button2Click(TObject*)
{
    if (!m_Lobby)
        return;
    // Line breaks become '#', so the response travels as one server line.
    const bcbAnsiString text = ReplaceLineBreaks(bcbAnsiString(lResponceMemo->Text()), bcbAnsiString("#"));
    // Sends "UPD_USER_RESPONCE <nick> <text>".
    m_Lobby->SendMessageToServer(("UPD_USER_RESPONCE " + m_PlayerNick + " " + AnsiString(text)).c_str());
    lResponceMemo->Clear();
    // The counter and the button are reset here as well as in the change handler.
    lCapacity->SetCaption(IntToStr(lResponceMemo->MaxLength()));
    Button2->SetEnabled(false);
}
