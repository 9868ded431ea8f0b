#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include "Figure/TFigure.h"

// A colour or a kind outside the tally.
class EIndexFail {
public:
    EIndexFail(const bcbAnsiString& place, const bcbAnsiString& reason, int code)
        : Place(place), Reason(reason), Code(code)
    {
    }
    bcbAnsiString Place;
    bcbAnsiString Reason;
    int Code;
};

// Captured figures: two rows (colour 0, colour 1) of one entry per kind.
class TBeatsCounter {
public:
    struct TEntry {
        unsigned char Kind = 0;
        int Count = 0;
    };
    class TRow {
    public:
        TRow();
        // EIndexFail for a kind outside 0-5.
        TEntry& operator[](int kind);
        const TEntry& operator[](int kind) const;
    private:
        TEntry entries_[FigureKindCount];
    };

    // EIndexFail for a colour other than 0 and 1.
    TRow& operator[](int colour);
    const TRow& operator[](int colour) const;
    static void ClearRow(TRow& row);
    void Clear();

private:
    TRow rows_[2];
};
