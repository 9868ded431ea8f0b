#pragma once

// The library of the start probe program, whose initialisation fails at the program's first
// starts as a system library's can in Wine's loader. Each start that loads it adds a byte to the
// file named by ZARVO_START_LOG; the starts up to the number in ZARVO_FAILED_STARTS fail to
// initialise. Without ZARVO_START_LOG every start initialises.
extern "C" __declspec(dllimport) int StartProbeStart(); // this start's number, from 1
