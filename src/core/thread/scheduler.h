#pragma once

// Every language thread is a thread of the operating system, but of the cooperative ones only the
// holder of the baton runs. This is the scheduler as the rest of the library sees it.

namespace vell {

// Makes the calling thread the main thread, the first holder of the baton. Until this is called,
// the thread that the process started with counts as the main thread. A second call is reported and
// gives false.
bool InitMainThreadRecord();

bool IsOnMainThread();

// True on the main thread, and on a language thread that takes turns with it.
bool IsOnCooperativeThread();

// True on a language thread that has left the scheduler.
bool IsOnPreemptiveThread();

// Lets the next cooperative thread run. A caller that was killed meanwhile comes back with a
// ThreadEndException pending.
void ThreadYield();

// Kills every Thread, newest first, and waits for each to end.
void KillAllThreads();

}  // namespace vell
