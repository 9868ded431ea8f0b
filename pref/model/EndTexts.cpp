/*
 * Builds the player-facing game-over text from a code word, and splits the server description at
 * its '#' marks.
 */
#include "EndTexts.h"
#include "TQuitSuffix.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

bcbAnsiString SuffixReason(bcbAnsiString rest)
{
    // The first word is the quit suffix and the rest the replacing player's name; flags are tested
    // from 0 to 4 and the first set one picks the text, while an unreadable suffix gives a generic
    // text.
    const bcbAnsiString word = CutFirst(rest, " ");
    const bcbAnsiString& name = rest;
    TQuitSuffix suffix;
    try {
        suffix.Parse(word);
    } catch (const TErrSuffix&) {
        return bcbAnsiString("Игра закончена") + " по непонятным причинам";
    }
    if (suffix.Test(0))
        return "Для Вас игра закончена";
    if (suffix.Test(1))
        return "Игра отложена";
    if (suffix.Test(2))
        return bcbAnsiString("Вас заменил игрок '") + name + "'";
    if (suffix.Test(3))
        return "Парития рассчитана текущим кругом";
    if (suffix.Test(4))
        return "Партия рассчитана немедленно";
    return "Игра закончена";
}

}

bcbAnsiString GameOverReason(const bcbAnsiString& text, const bcbAnsiString& shown)
{
    bcbAnsiString rest = text;
    const bcbAnsiString code = CutFirst(rest, " ");
    if (code == "RS")
        return bcbAnsiString("Вас исключили из игры.\nПричина: ") + rest;
    if (code == "ET")
        return "Игра закончена, у вас кончилось время";
    if (code == "LE")
        return "Время игры кончилось";
    if (code == "SF")
        return SuffixReason(rest);
    // Codes are matched exactly, so an empty or lower-case code keeps the label shown.
    return shown;
}

TServerInfo SplitServerInfo(const bcbAnsiString& text)
{
    bcbAnsiString rest = text;
    TServerInfo info;
    info.version = CutFirst(rest, "#");
    info.ideas = CutFirst(rest, "#");
    info.implementation = CutFirst(rest, "#");
    info.date = rest;
    return info;
}
