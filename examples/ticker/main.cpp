// The smallest application: a Timer ticks three times and then quits.

#include <cstdio>

#include "standin/application.h"
#include "vell/application.h"
#include "vell/timer.h"

using namespace standin;

namespace {

constexpr int kTickCount = 3;
constexpr int kPeriod = 100;

Object gTicker;

void Tick(RuntimeObject*) {
  static int sTicks = 0;
  std::printf("tick %d\n", ++sTicks);
  if (sTicks == kTickCount) Drov_ApplicationQuit(0);
}

void Opening(RuntimeObject* app) {
  AppAutoCloseSetter(app, 0, false);  // Without a window it would quit at once.
  Define({.name = "Ticker", .base = "Timer", .handlers = {{"Action", Tick}}});
  gTicker = New("Ticker");
  timerPeriodSetter(gTicker, 0, kPeriod);
  timerModeSetter(gTicker, 0, kVellTimerMultiple);
}

void Closing(RuntimeObject*) { gTicker = nullptr; }

}  // namespace

int main() { return Run({.handlers = {{"Opening", Opening}, {"Closing", Closing}}}); }
