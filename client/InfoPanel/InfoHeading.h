#pragma once
#include "vcl/AnsiString.h"

class TDefersGame;

// The information panel's heading over the deferred games: what is held, what the server
// announced and how many games are settled today.
AnsiString DeferredHeading(const TDefersGame& games);
