#include "core/loop/timeout.h"

#include <glib.h>

#include <utility>

#include "base/saturate.h"

namespace vell {
namespace {

using Callback = std::function<void()>;

gboolean OnTimeout(gpointer callback) {
  (*static_cast<Callback*>(callback))();
  return G_SOURCE_CONTINUE;
}

void DeleteCallback(gpointer callback) { delete static_cast<Callback*>(callback); }

}  // namespace

void Timeout::Start(uint64_t milliseconds, Callback callback) {
  Stop();
  // GLib owns the callback, and keeps it through a call in which its source is removed.
  mSource = g_timeout_add_full(G_PRIORITY_DEFAULT, Saturate<guint>(milliseconds), OnTimeout,
                               new Callback(std::move(callback)), DeleteCallback);
}

void Timeout::Stop() {
  if (IsRunning()) g_source_remove(std::exchange(mSource, 0));
}

}  // namespace vell
