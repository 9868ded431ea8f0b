#pragma once

// The five backgammon game kinds: the value column of each, the letter of its rating records and
// its title in the kind box.
namespace RatingKinds {

constexpr int Count = 5;

// The column of a kind's code (one letter); 0 for any other text.
int ColumnOf(const char* code);
// The kind box's title of a column 1 to 5; empty for any other.
const char* TitleOf(int column);

}
