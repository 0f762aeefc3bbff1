#pragma once

namespace vell {

// Something that is polled on every pass of the main loop, and ten times a second while the loop
// waits. Main thread only.
class Pollable {
 public:
  virtual ~Pollable() = default;

  // May add and remove pollables, this one included.
  virtual void Poll() = 0;
};

// The list does not own its pollables.
void AddPollable(Pollable* pollable);
void RemovePollable(Pollable* pollable);

// Polls from the last added to the first.
void PollAllPollables();

// Count a client, such as a socket or a serial port, that must be served while the loop waits.
void RegisterPollable();
void UnregisterPollable();

}  // namespace vell
