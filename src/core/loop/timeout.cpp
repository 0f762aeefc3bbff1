#include "core/loop/timeout.h"

#include <glib.h>

#include <utility>

#include "base/saturate.h"
#include "core/loop/main_loop.h"

namespace vell {
namespace {

using Callback = std::function<void()>;

// Every timeout of the library may lead to the application's code, which starts with nothing
// pending from the work that GLib dispatched before it in the same turn.
gboolean OnTimeout(gpointer callback) {
  CallAsNextHandler(*static_cast<Callback*>(callback));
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
