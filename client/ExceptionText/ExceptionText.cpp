/*
 * Rethrows the exception being handled and catches it by type, in order, so each known kind yields
 * its own message and anything else the caller's text.
 */
#include "ExceptionText/ExceptionText.h"
#include "Connection/GameServerExcept.h"
#include "EBaseExcept/EBaseExcept.h"
#include "vcl/SysUtils.h"
#include <exception>

AnsiString CurrentExceptionText(const AnsiString& unknown)
{
    try {
        // A bare throw with no exception being handled calls std::terminate, hence the catch-block
        // precondition.
        throw;
    } catch (const Exception& e) {
        return e.Message;
    } catch (const GameServerExcept& e) {
        return e.Message;
    } catch (const EBaseExcept& e) {
        return e.Reason();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return unknown;
    }
}
