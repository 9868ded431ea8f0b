#pragma once
#include "DefersGame/TDeferUnit.h"
#include "vcl/Classes.h"
#include "vcl/Types.h"
#include <vector>

class IDeferOwner;
class TControl;
class TCustomImageList;
class TDrawGrid;
class TPopupMenu;
class TWinControl;

// The user's deferred games as the server lists them, the caption of their tab and, once made,
// their grid on that tab.
class TDefersGame {
public:
    // The tab whose caption shows the counts (may be null).
    explicit TDefersGame(TControl* tab);
    ~TDefersGame();
    TDefersGame(const TDefersGame&) = delete;
    TDefersGame& operator=(const TDefersGame&) = delete;

    // Makes the grid on the tab, which owns it and whose caption it keeps: pictures from the
    // images, the menu shown for the grid's right button, and the lobby it sends through.
    void CreateGrid(TWinControl* tab, TCustomImageList* images, TPopupMenu* menu, IDeferOwner* owner);
    TDrawGrid* Grid() const { return m_Grid; }
    // The game of the grid's current row; null for the title row, past the games or without a grid.
    const Defer::TDeferUnit* SelectedUnit() const;
    int SelectedRow() const { return m_SelectedRow; }
    // The game of the id and club word, null when it is not listed.
    const Defer::TDeferUnit* Find(int id, const bcbAnsiString& club) const;

    // A new listing begins: no total, nothing received, no games.
    void Reset();
    // The number of games the listing announces.
    void SetTotal(int total);
    // A game by id and club word: changed, added, or dropped once nobody is awaited any more.
    void Update(const Defer::TDeferUnit& unit);
    void UpdateCaption();
    // The three above leave the caption to this, called once after a batch of lines.
    void ShowStaleCaption();
    bool CaptionStale() const { return m_CaptionStale; }
    // "Отложенные игры [total/received]", "???" for what is not known.
    AnsiString CaptionText() const;

    int Count() const { return static_cast<int>(m_Units.size()); }
    const Defer::TDeferUnit& Unit(int index) const { return m_Units[index]; }
    int Total() const { return m_Total; }
    int Received() const { return m_Received; }
    // Games whose days left are exactly n.
    int CountDaysLeft(int days) const;

    // The heading of the games' tab: what is announced, and how many games are settled today.
    AnsiString HeadingText() const;

    // "Стол " with the digits of the table word, or the word itself when it has none.
    static AnsiString TableText(const bcbAnsiString& table);
    // The line a double click sends for the game, empty when it sends none: joining when some
    // player is back but not the user, raising the game when nobody is.
    static AnsiString DoubleClickCommand(const Defer::TDeferUnit& unit, const bcbAnsiString& login);
    // The line of the menu item with the tag (Defer::TDeferMenuTag), empty for another tag.
    static AnsiString MenuCommand(int tag, const Defer::TDeferUnit& unit);

    static bool HasPlayer(const Defer::TDeferUnit& unit, const bcbAnsiString& nick, unsigned char state);
    static bool AnyBack(const Defer::TDeferUnit& unit);
    static bool NoneAwaited(const Defer::TDeferUnit& unit);

private:
    void DrawCell(TObject* sender, int col, int row, const TRect& rect, int state);
    void GridMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void GridDblClick(TObject* sender);
    // The index of the game of the id and club word, -1 when it is not listed.
    int IndexOf(int id, const bcbAnsiString& club) const;
    // The picture of the images at the cell's left edge, centred vertically; its width.
    int DrawPicture(const TRect& cell, int index) const;

    TControl* m_Tab;
    TCustomImageList* m_Images = nullptr;
    IDeferOwner* m_Owner = nullptr;
    TDrawGrid* m_Grid = nullptr;
    std::vector<AnsiString> m_Titles;
    int m_SelectedRow = -1;
    std::vector<Defer::TDeferUnit> m_Units;
    int m_Total = -1;
    int m_Received = -1;
    bool m_CaptionStale = false;
};
