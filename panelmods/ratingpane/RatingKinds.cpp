/*
 * Maps each game kind between its one-letter record code, its value column and its kind box title,
 * by a linear search of one table.
 */
#include "RatingKinds.h"

namespace RatingKinds {

namespace {

struct TKind {
    int column;
    char letter;
    const char* title;
};

const TKind Kinds[Count] = {
    {1, 'T', "Общий"},
    {2, 'L', "Длинные нарды"},
    {3, 'S', "Короткие нарды"},
    {4, 'G', "Гипер нарды"},
    {5, 'A', "Активный"},
};

}

int ColumnOf(const char* code)
{
    // Only a single character can match; "" or "TL" give 0.
    if (code[0] == '\0' || code[1] != '\0')
        return 0;
    for (const TKind& kind : Kinds)
        if (kind.letter == code[0])
            return kind.column;
    return 0;
}

const char* TitleOf(int column)
{
    for (const TKind& kind : Kinds)
        if (kind.column == column)
            return kind.title;
    return "";
}

}
