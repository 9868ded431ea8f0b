/*
 * Builds the about window wholly in code: a page control with a client tab and a server tab, rows
 * of caption and value labels, a drawn picture and an OK button. Each show refills the client tab
 * from constants and the build date, while the server tab changes only when SetServerInfo gets the
 * server's text. FormatBuildDate turns the compiler's date into single-blank form. Closing calls
 * CloseClosure with the window and then frees it.
 */
#include "UAbout.h"

#include "EndTexts.h"
#include "WindowParts.h"
#include "bcbAnsiString/StrUtils.h"

using namespace windowparts;

namespace {

const int kCaptionWidth = 125;
const int kRowHeight = 22;
const int kPictureSize = 64;

// A caption and its value label on a row of the tab.
TLabel* AddRow(TForm* form, TTabSheet* tab, int tabWidth, int row, const char* caption,
               int valueHeight = kRowHeight)
{
    // Both labels are owned by the form and sit on the tab. The row number times kRowHeight gives
    // the top, so row 3 starts at 8 + 66 = 74. The value takes the tab's width less both margins
    // and the caption column. A taller value also covers the next row, so its caller skips that
    // row number.
    TLabel* name = new TLabel(form);
    name->SetParent(tab);
    name->SetCaption(caption);
    name->SetBounds(kMargin, kMargin + row * kRowHeight, kCaptionWidth, kRowHeight);
    TLabel* value = new TLabel(form);
    value->SetParent(tab);
    // Without autosize the label keeps its bounds and wraps long text inside them.
    value->SetAutoSize(false);
    value->SetWordWrap(true);
    value->SetBounds(kMargin + kCaptionWidth, kMargin + row * kRowHeight,
                     tabWidth - 2 * kMargin - kCaptionWidth, valueHeight);
    return value;
}

}

bcbAnsiString FormatBuildDate(const char* compilerDate)
{
    bcbAnsiString rest = compilerDate;
    rest.Trim(" ");
    const bcbAnsiString month = CutFirst(rest, " ");
    // Drops the extra blank the compiler puts before a one-digit day, so "Jan  5 2007" comes out
    // as "Jan 5 2007".
    rest.TrimLeft(" ");
    const bcbAnsiString day = CutFirst(rest, " ");
    rest.Trim(" ");
    return month + " " + day + " " + rest;
}

TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner)
{
    // The size is set first because the layout below is taken from the client rectangle.
    MakeToolWindow(this, "Преферанс", 360, 250);
    const TRect client = ClientRect();

    PageControl1 = new TPageControl(this);
    PageControl1->SetParent(this);
    PageControl1->SetBounds(kMargin, kMargin, client.Width() - 2 * kMargin,
                            client.Height() - 3 * kMargin - kButtonHeight);
    tsClient = new TTabSheet(this);
    tsClient->SetPageControl(PageControl1);
    tsClient->SetCaption("Клиент");
    tsServer = new TTabSheet(this);
    tsServer->SetPageControl(PageControl1);
    tsServer->SetCaption("Сервер");
    PageControl1->SetActivePage(tsClient);
    // The tabs' frame takes a few pixels of the page control's width.
    const int tabWidth = PageControl1->Width() - 8;

    lVersion = AddRow(this, tsClient, tabWidth, 0, "Версия:");
    lProtocol = AddRow(this, tsClient, tabWidth, 1, "Версия протокола:");
    lDevelopers = AddRow(this, tsClient, tabWidth, 2, "Разработчики:");
    lDate = AddRow(this, tsClient, tabWidth, 3, "Дата:");
    // These rows share the tab's top right corner with the picture, so their values are narrowed
    // by the picture's size plus a margin.
    for (TLabel* value : {lVersion, lProtocol, lDevelopers, lDate})
        value->SetWidth(value->Width() - kPictureSize - kMargin);
    Image1 = new TImage(this);
    Image1->SetParent(tsClient);
    Image1->SetBounds(tabWidth - kMargin - kPictureSize, kMargin, kPictureSize, kPictureSize);
    DrawPicture();

    lServerVersion = AddRow(this, tsServer, tabWidth, 0, "Версия: ");
    // Two rows high, so the next row is row 3.
    lIdeas = AddRow(this, tsServer, tabWidth, 1, "Идеи: ", 2 * kRowHeight);
    lImplementation = AddRow(this, tsServer, tabWidth, 3, "Реализация:");
    lServerDate = AddRow(this, tsServer, tabWidth, 4, "Дата:");

    BitBtn1 = AddBottomButton(this, "&OK", client.Width() - kMargin, 90, TNotifyEvent(this, &TfrmAbout::BitBtn1Click));

    OnShow = TNotifyEvent(this, &TfrmAbout::FormShow);
    OnClose = TCloseEvent(this, &TfrmAbout::FormClose);
}

void TfrmAbout::DrawPicture()
{
    TBitmap* bitmap = Image1->Picture()->Bitmap();
    bitmap->SetSize(kPictureSize, kPictureSize);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clGreen);
    canvas->FillRect(TRect(0, 0, kPictureSize, kPictureSize));
    canvas->Brush()->SetColor(clWhite);
    canvas->Pen()->SetColor(clBlack);
    canvas->Rectangle(14, 6, 50, 58);
    canvas->Brush()->SetColor(clRed);
    canvas->Pen()->SetColor(clRed);
    canvas->Ellipse(24, 22, 40, 38);
    Image1->Invalidate();
}

void TfrmAbout::ShowClientInfo()
{
    lVersion->SetCaption("v0.70b");
    lProtocol->SetCaption("7.1");
    lDevelopers->SetCaption("Команда Zarvo");
    lDate->SetCaption(FormatBuildDate(__DATE__));
}

void TfrmAbout::SetServerInfo(const bcbAnsiString& text)
{
    const TServerInfo info = SplitServerInfo(text);
    lServerVersion->SetCaption(info.version.SubString(0, kMaxField));
    lIdeas->SetCaption(info.ideas.SubString(0, kMaxField));
    lImplementation->SetCaption(info.implementation.SubString(0, kMaxField));
    lServerDate->SetCaption(info.date.SubString(0, kMaxField));
}

void TfrmAbout::FormShow(TObject*)
{
    ShowClientInfo();
}

void TfrmAbout::BitBtn1Click(TObject*)
{
    Close();
}

void TfrmAbout::FormClose(TObject*, TCloseAction& Action)
{
    // The closure runs while the window still exists; caFree then has the window freed once the
    // close is done.
    CloseClosure(this);
    Action = caFree;
}
