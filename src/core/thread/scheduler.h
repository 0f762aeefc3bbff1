#pragma once

// Every language thread is a thread of the operating system, but of the cooperative ones only the
// holder of the baton runs. This is the scheduler as the rest of the library sees it.

namespace vell {

// Makes the calling thread the main thread, the first holder of the baton.
void InitMainThreadRecord();

bool IsOnMainThread();

// True on a language thread that has left the scheduler.
bool IsOnPreemptiveThread();

// What a yield does when no thread can run just now.
enum class WhenIdle { kReturn, kWait };

// Lets the next cooperative thread run. A caller that was killed meanwhile comes back with a
// ThreadEndException pending.
void ThreadYield(WhenIdle whenIdle);

// Kills every Thread, newest first, and waits for each to end.
void KillAllThreads();

}  // namespace vell
