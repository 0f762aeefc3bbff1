// File times as the total seconds of a classic Date: the local clock, counted from 1904. Every time
// is read at today's offset from UTC, whether or not daylight saving applied on its own day.
#pragma once

namespace vell {

double ClassicSecondsFromPosix(double secondsFrom1970);
double PosixSecondsFromClassic(double totalSeconds);

}  // namespace vell
