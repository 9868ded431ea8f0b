/*
 * Small references to grid cells and header sections: setting text through one also invalidates
 * the owning window so that it repaints.
 */
#include "TGridTbl/TGridRefs.h"
#include "TGridTbl/TGridTbl.h"

void TGridCellRef::SetText(const AnsiString& text)
{
    Text = text;
    ::InvalidateRect(Grid->Handle(), nullptr, FALSE);
}

TSectionRef::TSectionRef(THeaderControlTbl* header, int index)
    : Section(header->Sections()->Items(index)), Header(header)
{
}

void TSectionRef::SetText(const AnsiString& text)
{
    Section->SetText(text);
    ::InvalidateRect(Header->Handle(), nullptr, FALSE);
}

int FindSection(THeaderControlTbl* const& header, const AnsiString& caption)
{
    // Returns -1 for a null header or when no section's text equals the caption; the first match
    // wins.
    if (!header)
        return -1;
    for (int i = 0; i < header->Sections()->Count(); ++i)
        if (header->Sections()->Items(i)->Text() == caption)
            return i;
    return -1;
}

AnsiString GetSectionText(THeaderControlTbl* header, int index)
{
    return header->Sections()->Items(index)->Text();
}
