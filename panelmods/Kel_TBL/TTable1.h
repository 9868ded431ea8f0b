#pragma once
#include "TGlyph.h"
#include "TPopMenuItems.h"
#include "TResources.h"
#include "TSentEventEx.h"
#include "TTableData.h"

// A backgammon table of the tables level, drawn as a card: header, title, game kind, the two
// seats or the information view, and the two view buttons. The right button throws its menu
// as a TPopMenuItems; menu entries and double clicks become the game's commands.
class TTable1 : public TGlyph {
public:
    enum TView : BYTE { PlayersView = 0, InfoView = 1 };

    // resources: the page's, not owned; parameter: the user's own login.
    TTable1(TCanvasTbl* canvas, TSentEventEx* sender, TResources* resources, const stdString& parameter,
            const stdString& name, const stdString& title);

    stdString GetName() override { return m_Name; }
    // "UPD_TABLE <state> <sit> <observe> <fields>"; any other word only asks for a redraw.
    void ProcessCommand(const char* line) override;
    void OnMenuCommand(int id) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseDown(int x, int y, int button) override {}
    void OnDblClick(int x, int y, int button) override;
    void OnMouseMove(int x, int y) override;
    void Draw(TCanvasTbl* canvas) override;

    // The seat whose drawn rectangle holds the point, -1 when none or when no seat is shown.
    int SeatAt(int x, int y) const;
    // The entries the right button offers at the point.
    TPopMenuItems BuildMenu(int x, int y);
    const TTableData& Data() const { return m_Data; }
    BYTE View() const { return m_View; }

private:
    void DrawPlayers(TCanvasTbl* canvas);
    void DrawInfo(TCanvasTbl* canvas);
    void DrawButtons(TCanvasTbl* canvas);
    // A game command addressed to this table, whatever its name.
    void SendToTable(const char* command);
    // The player's information, asked of the game type, not of the table.
    void RequestPlayerInfo(int seat);

    stdString m_Parameter;
    stdString m_Name;
    stdString m_Title;
    TResources* m_Resources;
    TTableData m_Data;
    BYTE m_View = PlayersView;
    HCURSOR m_HandCursor;
    TSentEventEx* m_PageSender;
};
