/*
 * Names TfrmPref as the form this game module exports, through the shared export macro.
 */
#include "TfrmPref.h"
#include "form_interface/GameModuleExports.h"

ZARVO_GAME_MODULE_EXPORTS(TfrmPref)
