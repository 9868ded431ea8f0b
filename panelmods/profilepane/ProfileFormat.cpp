/*
 * Holds the sex box's names in order and pads numbers to two digits.
 */
#include "ProfileFormat.h"
#include "stdStringUtils.h"

const char* const SexNames[3] = {"Ребенок", "Мужчина", "Женщина"};

stdString TwoDigits(int value)
{
    return value < 10 ? "0" + stdstr::IntToText(value) : stdstr::IntToText(value);
}
