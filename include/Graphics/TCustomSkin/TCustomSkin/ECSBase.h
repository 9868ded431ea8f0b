#pragma once
#include "Graphics/TCanvasTbl/EGraphics.h"

// Errors of the skin cache: the method holds the place ("method: ... ;line: ... ;file: ...").
class ECSBase : public EBaseGraphicsException {
public:
    using EBaseGraphicsException::EBaseGraphicsException;
};

// An item's picture data cannot be decoded; code 1.
class ECSBadData : public ECSBase {
public:
    using ECSBase::ECSBase;
};

// No item with the id, or a position out of range; the code is the id or the position.
class ECSBadIndex : public ECSBase {
public:
    using ECSBase::ECSBase;
};
