/*
 * Resets an item to its empty state, as after construction, deleting its bitmap.
 */
#include "Graphics/TCustomSkin/TCustomSkin/TSkinItem.h"

void TSkinItem::Clear()
{
    bitmap_.reset();
    type_ = 0;
    id_ = 0;
    args_.Clear();
}
