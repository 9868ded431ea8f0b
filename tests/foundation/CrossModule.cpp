#include "foundation/CrossModule.h"

extern "C" {

__declspec(dllexport) void _ThrowModuleError(const char* reason)
{
    throw ETestModuleDerived(reason);
}

__declspec(dllexport) TTestShape* _MakeShape()
{
    return new TTestSquare;
}

// The module that made an object frees it.
__declspec(dllexport) void _FreeShape(TTestShape* shape)
{
    delete shape;
}

}
