/*
 * Names the skin elements in id order, so TElement values and loader ids index this table to get
 * the record name to look up.
 */
#include "SkinNames.h"

namespace PrefSkin {

const char* const kElementNames[kElementCount] = {
    "FRONT_13",        "SHIRT",           "SPEECH_DOWN_LEFT",          "SPEECH_DOWN_RIGHT",
    "SPEECH_UP_LEFT",  "SPEECH_UP_RIGHT", "ARROWS",                    "STRIP_HORIZONTAL",
    "STRIP_VERTICAL",  "DESK",            "CARD_SUIT_VALUE",           "TRICKS_COUNTER_HORIZONTAL",
    "TRICKS_COUNTER_VERTICAL", "STATE",
};

}
