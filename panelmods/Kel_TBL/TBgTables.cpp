/*
 * Supplies the backgammon page's resources and items. Create makes the fonts, loads the skin
 * pictures into the shared resources and into the page's level pictures, and then lets the base
 * page build itself. Tables are TTable1 cards that share m_Resources. Only UPD_TABLE lines are
 * routed to them, and room and table titles come from BgTitle.
 */
#include "TBgTables.h"

#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"
#include "PageLine.h"
#include "PageName.h"
#include "ProgramFolder/ProgramFolder.h"
#include "TTable1.h"
#include "vcl/MessageBox.h"

TBgTables::TBgTables(const char* parameter) : TTablesCont(parameter) {}

void TBgTables::Create()
{
    m_Resources.MakeFonts();
    LoadPictures();
    TTablesCont::Create();
}

// A skin that cannot be selected leaves every picture empty; a picture that cannot be read
// leaves it and those after it empty.
void TBgTables::LoadPictures()
{
    TCustomSkin<TSkinItem> skin;
    try {
        skin.SetCurrentSkinName((ProgramFolder() + "BG\\default.gfu").c_str());
    } catch (...) {
        ShowMessageBox(nullptr, "SetSkinSection FAILED", "", MB_OK);
    }
    const struct {
        uint16_t id;
        TBitmapTbl* picture;
    } pictures[] = {
        {1002, &m_Resources.tablePicture}, {1005, &m_Resources.playersPanel}, {1001, &m_Resources.tabButtons},
        {1008, &m_Resources.tableHeader},  {1003, &m_Resources.infoPanel},    {1007, &m_TablesBackPicture},
        {1004, &m_RoomsBackPicture},       {1006, &m_RoomPicture},
    };
    // The pictures are assigned with the page window's DC, the same DC the skin loads them with.
    GdiScope::TWindowDC dc(m_Window);
    try {
        for (const auto& p : pictures) {
            TSkinItem item;
            skin.LoadItemByID(p.id, &item, dc.Get());
            // An item without a bitmap or without a DC leaves its picture as it was, which is why
            // the drawing code checks GetBitmapDC before it uses any picture.
            if (item.GetBitmap() && item.GetBitmap()->GetBitmapDC())
                p.picture->AssignWithDC(*item.GetBitmap(), dc.Get());
        }
    } catch (...) {
        ShowMessageBox(nullptr, "", "Exception", MB_OK);
    }
}

void TBgTables::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "BG");
}

TGlyph* TBgTables::CreateRoom(TCanvasTbl*, TSentEventEx*, const stdString&, const stdString&)
{
    return nullptr;
}

TGlyph* TBgTables::CreateTable(TCanvasTbl* canvas, TSentEventEx* sender, const stdString& parameter,
                               const stdString& name)
{
    // Example: the name "table12" gives the title "Стол 12".
    return new TTable1(canvas, sender, &m_Resources, parameter, name, MakeTitle(name, "Стол "));
}

bool TBgTables::IsTableCommand(const stdString& word)
{
    // TTable1::ProcessCommand parses only lines with this first word.
    return word == "UPD_TABLE";
}

stdString TBgTables::MakeTitle(const stdString& name, const stdString& prefix)
{
    return BgTitle(name, prefix);
}
