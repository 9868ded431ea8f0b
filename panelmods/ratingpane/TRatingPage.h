#pragma once
#include "TClientInterface.h"
#include "TRatingGdi.h"
#include "TRatingValues.h"
#include "stdString.h"

// One player's backgammon ratings and tournaments, on a game-type tab of the player
// information window. The ratings of one game kind are shown at a time, chosen in an
// owner-drawn combo box of the title band.
class TRatingPage : public TClientInterface {
public:
    TRatingPage();
    ~TRatingPage() override;

    void Create() override;
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int ProcessCommand(const char* line) override;
    void GetName(char* buffer, int size) override;

    const TRatingValues& Values() const { return m_Values; }
    // The game kind shown, 1 to 5.
    int Column() const { return m_Column; }
    HWND KindBox() const { return m_KindBox; }

private:
    void RequestPlayerInfo(const stdString& nick);
    void ClearValues();
    int OnPlayerLine(const stdString& rest);
    void OnEndPlayerInfo();
    void OnPlayerInfoEx(stdString rest);
    void AddKind(int column);
    void SelectKind(bool redraw);

    void CreateKindBox();
    void PlaceKindBox();
    void DrawKindItem(const DRAWITEMSTRUCT* item);

    void Paint();
    // The ratings band and table; returns the top of the tournaments band.
    int PaintRatings(HDC dc, const RECT& client);
    void PaintTournaments(HDC dc, const RECT& client, int top);
    void DrawBand(HDC dc, RECT band, const char* title);
    void DrawTrendMark(HDC dc, const RECT& value, int lineHeight, int trend);

    HWND m_KindBox = nullptr;
    TRatingValues m_Values;
    int m_Column = 1;
    stdString m_Nick;
    bool m_Created = false;
    int m_DataArrived = 0;
    TRatingGdi m_Gdi;
};
