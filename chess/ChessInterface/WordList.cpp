#include "ChessInterface/WordList.h"

bool TWordList::Next(bcbAnsiString& word)
{
    const char* text = text_.CStr();
    const int length = text_.Length();
    int end = pos_;
    while (end < length && text[end] != ' ')
        ++end;
    if (end == pos_)
        return false;
    word = text_.SubString(pos_, end - pos_);
    pos_ = end < length ? end + 1 : length;
    return true;
}
