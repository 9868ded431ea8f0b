#pragma once
// A table of three or four seated players for the score lines, and the routing of the table's
// dispatcher for the lines that concern the score sheet. Used by the tests and the fuzz target.
#include "ScoreLines.h"
#include "bcbAnsiString/StrUtils.h"
#include <string>
#include <vector>

class ScoreTableStandIn : public IScoreTable {
public:
    struct Shown {
        std::string caption;
        std::string text;
    };

    explicit ScoreTableStandIn(std::vector<std::string> names) : names_(std::move(names)), accounts_(names_.size()) {}

    TAccount* AccountOf(const bcbAnsiString& name) override
    {
        const unsigned char seat = SeatOf(name);
        return seat == kNoSeat ? nullptr : &accounts_[seat];
    }
    unsigned char SeatOf(const bcbAnsiString& name) override
    {
        for (size_t seat = 0; seat < names_.size(); ++seat) {
            if (names_[seat] == name.CStr())
                return static_cast<unsigned char>(seat);
        }
        return kNoSeat;
    }
    bool HasTopSeat() override { return names_.size() > 3; }
    void ShowError(const bcbAnsiString& caption, const bcbAnsiString& text) override
    {
        shown.push_back({caption.CStr(), text.CStr()});
    }
    void ClearNewScoreMarks() override
    {
        for (TAccount& account : accounts_)
            account.ClearNewMarks();
    }
    void DrawBullet() override { ++draws; }

    TAccount& At(int seat) { return accounts_.at(static_cast<size_t>(seat)); }
    int Seats() const { return static_cast<int>(accounts_.size()); }

    std::vector<Shown> shown;
    int draws = 0;

private:
    std::vector<std::string> names_;
    std::vector<TAccount> accounts_;
};

// The table's state and block mode with the dispatcher's tests of the score lines, in its order.
class ScoreDispatch {
public:
    ScoreDispatch(ScoreTableStandIn& table, const TPrefConventions& conventions)
        : lines(table, conventions, state, poolMode)
    {
    }

    void Line(const char* text)
    {
        bcbAnsiString args(text);
        const bcbAnsiString word = CutFirst(args, " ");
        if (word == "END_PARTY_POOL")
            lines.OnEndPartyPool();
        else if (poolMode == kScoreBlockMode)
            lines.OnScoreLine(word, args);
        else if (word == "PARTY_POOL")
            lines.OnPartyPool(args);
        else if (word == "END_PLAY_END")
            state.Set(kGameLearn);
        else if (state.Is(kGetPlayBullet))
            lines.OnScoreLine(word, args);
        else if (word == "PLAY_END")
            lines.OnPlayEnd();
    }

    static const unsigned char kGameLearn = 49;
    TPartyState state;
    unsigned char poolMode = 0;
    TScoreLines lines;
};
