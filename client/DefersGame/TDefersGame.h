#pragma once
#include "DefersGame/TDeferUnit.h"
#include <vector>

class TControl;

// The user's deferred games as the server lists them, and the caption of their tab.
class TDefersGame {
public:
    // The tab whose caption shows the counts (may be null).
    explicit TDefersGame(TControl* tab);
    void SetTab(TControl* tab) { m_Tab = tab; }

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
    // The line of the menu item with the tag (20 join, 21 raise, 22 leave), empty for another tag.
    static AnsiString MenuCommand(int tag, const Defer::TDeferUnit& unit);

    static bool HasPlayer(const Defer::TDeferUnit& unit, const bcbAnsiString& nick, unsigned char state);
    static bool AnyBack(const Defer::TDeferUnit& unit);
    static bool NoneAwaited(const Defer::TDeferUnit& unit);

private:
    TControl* m_Tab;
    std::vector<Defer::TDeferUnit> m_Units;
    int m_Total = -1;
    int m_Received = -1;
    bool m_CaptionStale = false;
};
