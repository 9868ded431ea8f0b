#pragma once
// The row descriptor: "key=value;" pairs. A value in parentheses loses them; "values" lists
// "caption:value{item.key=value;...}" entries. There is no quoting: an empty piece ends a list.
#include "ConvDlg/TConvItemVal.h"
#include <string>
#include <vector>

namespace ConvDescriptor {

struct TPair {
    std::string Key;
    std::string Value;
};

std::vector<TPair> ReadPairs(const std::string& text);
std::vector<TConvItemVal> ReadValues(const std::string& text);
std::vector<TDoActionSelect> ReadActions(const std::string& text);

}
