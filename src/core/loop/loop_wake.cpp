#include "core/loop/loop_wake.h"

#include <glib.h>

#include <utility>

namespace vell {

// Arming and firing change only the conditions of a poll record that the source keeps for good,
// which GLib reads afresh for each wait. Through GLib's functions every such change would also
// wake the loop, with two system calls, while nobody waits.
struct WatchSource {
  GSource source;
  GPollFD poll;
  bool isPolled;         // The record is among the context's, which a hang-up ends.
  unsigned short fired;  // What the last wait saw, until a step takes it.

  static WatchSource& Of(GSource* source) { return *reinterpret_cast<WatchSource*>(source); }

  static gboolean Check(GSource* source) {
    const WatchSource& watch = Of(source);
    return watch.isPolled && watch.poll.revents != 0;
  }

  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
    WatchSource& watch = Of(source);
    watch.fired = std::exchange(watch.poll.revents, 0);
    watch.poll.events = 0;
    // A descriptor that hung up is reported whatever it is watched for: it leaves the poll, or a
    // nested loop would see it on every iteration.
    if (watch.fired & (G_IO_HUP | G_IO_ERR | G_IO_NVAL)) watch.Unpoll();
    return G_SOURCE_CONTINUE;
  }

  void Unpoll() {
    if (!std::exchange(isPolled, false)) return;
    g_source_remove_poll(&source, &poll);
  }

  static constexpr GSourceFuncs kFunctions = {nullptr, Check, Dispatch, nullptr, nullptr, nullptr};
};

namespace {

unsigned short ConditionsFor(WaitFor wait) {
  const auto bits = uint8_t(wait);
  // Urgent data is reported to readers too.
  return static_cast<unsigned short>(
      ((bits & uint8_t(WaitFor::kReadable)) ? G_IO_IN | G_IO_PRI : 0) |
      ((bits & uint8_t(WaitFor::kWritable)) ? G_IO_OUT : 0));
}

bool sShouldSkipWait = false;

gboolean IsWakeDue(GSource*, gint* timeout) {
  *timeout = -1;
  return sShouldSkipWait;
}

gboolean IsWakeDueAfterPoll(GSource*) { return sShouldSkipWait; }

gboolean ConsumeWake(GSource*, GSourceFunc, gpointer) {
  sShouldSkipWait = false;
  return G_SOURCE_CONTINUE;
}

constexpr GSourceFuncs kWakeFunctions = {
    IsWakeDue, IsWakeDueAfterPoll, ConsumeWake, nullptr, nullptr, nullptr};

}  // namespace

DescriptorWatch::~DescriptorWatch() {
  if (!mSource) return;
  g_source_destroy(mSource);
  g_source_unref(mSource);
}

void DescriptorWatch::Arm(int descriptor, WaitFor conditions) {
  if (conditions == WaitFor::kNothing || descriptor < 0) return Disarm();
  if (IsArmedFor(conditions) && descriptor == mDescriptor) return;
  if (!mSource) {
    // GLib's functions table is only read, whatever its declared type says.
    mSource =
        g_source_new(const_cast<GSourceFuncs*>(&WatchSource::kFunctions), sizeof(WatchSource));
    g_source_set_name(mSource, "descriptor watch");
    // Else GLib takes the descriptor out of the poll around each dispatch, and wakes the loop for
    // each change; the dispatch calls nothing that could come back to it.
    g_source_set_can_recurse(mSource, true);
    g_source_attach(mSource, nullptr);
  }
  WatchSource& watch = WatchSource::Of(mSource);
  if (watch.isPolled && watch.poll.fd != descriptor) watch.Unpoll();
  watch.poll.fd = descriptor;
  watch.poll.events = ConditionsFor(conditions);
  watch.poll.revents = 0;
  watch.fired = 0;
  if (!watch.isPolled) {
    g_source_add_poll(mSource, &watch.poll);
    watch.isPolled = true;
  }
  mDescriptor = descriptor;
  mConditions = conditions;
}

void DescriptorWatch::Disarm() {
  if (mSource) {
    WatchSource& watch = WatchSource::Of(mSource);
    watch.Unpoll();
    watch.poll.events = 0;
    watch.fired = 0;
  }
  mDescriptor = -1;
  mConditions = WaitFor::kNothing;
}

bool DescriptorWatch::IsArmed() const {
  return mSource && WatchSource::Of(mSource).isPolled && WatchSource::Of(mSource).poll.events != 0;
}

std::optional<short> DescriptorWatch::TakeReadiness(WaitFor conditions) {
  if (!mSource || mConditions == WaitFor::kNothing) return std::nullopt;
  WatchSource& watch = WatchSource::Of(mSource);
  const unsigned short seen = std::exchange(watch.fired, 0);
  if (seen == 0 || (uint8_t(conditions) & ~uint8_t(mConditions))) return std::nullopt;
  return static_cast<short>(seen);
}

void SkipNextWait() {
  static GSource* const sWake = [] {
    GSource* wake = g_source_new(const_cast<GSourceFuncs*>(&kWakeFunctions), sizeof(GSource));
    g_source_set_name(wake, "skip next wait");
    g_source_set_can_recurse(wake, true);
    g_source_attach(wake, nullptr);
    return wake;
  }();
  // Read when the next iteration prepares, so no wake-up of a poll is needed on the main thread.
  sShouldSkipWait = sWake != nullptr;
}

}  // namespace vell
