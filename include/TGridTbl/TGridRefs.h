#pragma once
#include "TGridTbl/TGridItem.h"
#include "THeaderControlTbl/THeaderControlTbl.h"

class TGridTbl;

// A cell of a grid: setting its text repaints the grid.
struct TGridCellRef {
    AnsiString& Text;
    BYTE& Bold;
    BYTE& Alignment;
    TGridTbl* Grid;

    void SetText(const AnsiString& text);
};

// A section of a grid's header: setting its caption repaints the header.
struct TSectionRef {
    TSectionRef(THeaderControlTbl* header, int index);
    void SetText(const AnsiString& text);

    THeaderSection* Section;
    THeaderControlTbl* Header;
};

// Index of the first section with exactly that caption; -1 without a header or such a section.
int FindSection(THeaderControlTbl* const& header, const AnsiString& caption);
AnsiString GetSectionText(THeaderControlTbl* header, int index);
