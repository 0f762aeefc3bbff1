// The GStreamer functions that movies and sounds call. GStreamer is opened when a movie player or a
// sound first needs it; its types are only passed back to it.
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <cstdint>

#include "base/runtime_library.h"

namespace vell {

// Incomplete types: the program can pass pointers to them, but cannot read a field or take a size.
struct GstElement;
struct GstBus;
struct GstMessage;
struct GstPad;
struct GstStructure;

// The library's 0, for no pending state, has no name here; elementGetState can write it to
// `pending`, where it equals none of these four.
enum GstState : int32_t {
  kGstStateNull = 1,
  kGstStateReady = 2,
  kGstStatePaused = 3,
  kGstStatePlaying = 4,
};

inline constexpr int32_t kGstFormatTime = 3;  // nanoseconds
// Flush, 1, and key unit, 4, combined: 1 + 4 = 5. Queued data is dropped and the seek lands on a
// key frame, so playback may resume a little away from the position asked for.
inline constexpr int32_t kGstSeekFlushToKeyUnit = 5;
inline constexpr int32_t kGstSeekNone = 0;
inline constexpr int32_t kGstSeekSet = 1;
// A change still under way is 2 in the library, so a nonzero result is not yet a success.
inline constexpr int32_t kGstStateChangeFailure = 0;
inline constexpr int32_t kGstStateChangeSuccess = 1;
// 64 bits wide, as five seconds already make 5,000,000,000, beyond a 32-bit integer.
inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

// A handler that answers kGstBusDrop must release the message itself, with miniObjectUnref; after
// kGstBusPass the message goes on to the bus's queue.
enum GstBusSyncReply : int32_t { kGstBusDrop = 0, kGstBusPass = 1 };
using GstBusSyncHandler = GstBusSyncReply (*)(GstBus* bus, GstMessage* message, void* data);
using GstBusFunc = gboolean (*)(GstBus* bus, GstMessage* message, void* data);

// Each member pairs a C signature with the name to look up. The compiler cannot compare the
// signature with the library's, so a wrong parameter type builds and goes wrong only in the call.
struct GStreamerFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<void(int* argc, char*** argv)> init{*this, "gst_init"};
  // Returns false and sets `error`, which the caller frees, where init would end the program.
  LibraryFunction<gboolean(int* argc, char*** argv, GError** error)> initCheck{*this,
                                                                               "gst_init_check"};

  // Null when no plugin offers the factory. A new element has a floating reference: the player
  // sinks the playbin's to own it, while playbin takes over the sinks it is given.
  LibraryFunction<GstElement*(const char* factory, const char* name)> elementFactoryMake{
      *this, "gst_element_factory_make"};
  // Waits up to `timeout` nanoseconds for a change under way; 0 answers at once.
  LibraryFunction<int32_t(GstElement* element, GstState* state, GstState* pending,
                          uint64_t timeout)>
      elementGetState{*this, "gst_element_get_state"};
  LibraryFunction<int32_t(GstElement* element, GstState state)> elementSetState{
      *this, "gst_element_set_state"};
  // With a reference, which the caller drops with objectUnref.
  LibraryFunction<GstBus*(GstElement* element)> elementGetBus{*this, "gst_element_get_bus"};
  LibraryFunction<void(GstElement* element, GstBus* bus)> elementSetBus{*this,
                                                                        "gst_element_set_bus"};
  LibraryFunction<gboolean(GstElement* element, int32_t format, int64_t* duration)>
      elementQueryDuration{*this, "gst_element_query_duration"};
  LibraryFunction<gboolean(GstElement* element, int32_t format, int64_t* position)>
      elementQueryPosition{*this, "gst_element_query_position"};
  // At a negative rate playback runs from `stop` down to `start`: a rate of -1.0 between 0 and 8
  // seconds begins at 8.
  LibraryFunction<gboolean(GstElement* element, double rate, int32_t format, int32_t flags,
                           int32_t startType, int64_t start, int32_t stopType, int64_t stop)>
      elementSeek{*this, "gst_element_seek"};
  LibraryFunction<gboolean(GstElement* source, GstElement* destination)> elementLink{
      *this, "gst_element_link"};
  // The list ends with null.
  LibraryFunction<gboolean(GstElement* first, GstElement* second, ...)> elementLinkMany{
      *this, "gst_element_link_many"};
  LibraryFunction<GstPad*(GstElement* element, const char* name)> elementGetStaticPad{
      *this, "gst_element_get_static_pad"};
  LibraryFunction<gboolean(GstElement* element, GstPad* pad)> elementAddPad{*this,
                                                                            "gst_element_add_pad"};

  LibraryFunction<GstElement*(const char* name)> pipelineNew{*this, "gst_pipeline_new"};
  LibraryFunction<GstElement*(const char* name)> binNew{*this, "gst_bin_new"};
  LibraryFunction<gboolean(GstElement* bin, GstElement* element)> binAdd{*this, "gst_bin_add"};
  LibraryFunction<GType()> binGetType{*this, "gst_bin_get_type"};
  // With a reference.
  LibraryFunction<GstElement*(GstElement* bin, GType interface)> binGetByInterface{
      *this, "gst_bin_get_by_interface"};
  LibraryFunction<GstPad*(const char* name, GstPad* target)> ghostPadNew{*this,
                                                                         "gst_ghost_pad_new"};

  LibraryFunction<void(GstBus* bus, GstBusSyncHandler handler, void* data, GDestroyNotify notify)>
      busSetSyncHandler{*this, "gst_bus_set_sync_handler"};
  LibraryFunction<GstBusSyncReply(GstBus* bus, GstMessage* message, void* data)>
      busSyncSignalHandler{*this, "gst_bus_sync_signal_handler"};
  // The bus counts these: each call needs its own busRemoveSignalWatch.
  LibraryFunction<void(GstBus* bus)> busAddSignalWatch{*this, "gst_bus_add_signal_watch"};
  LibraryFunction<void(GstBus* bus)> busRemoveSignalWatch{*this, "gst_bus_remove_signal_watch"};
  LibraryFunction<GstMessage*(GstBus* bus, int32_t types, uint64_t timeout)> busPoll{
      *this, "gst_bus_poll"};
  LibraryFunction<guint(GstBus* bus, GstBusFunc function, void* data)> busAddWatch{
      *this, "gst_bus_add_watch"};
  LibraryFunction<void(GstBus* bus)> busDisableSyncMessageEmission{
      *this, "gst_bus_disable_sync_message_emission"};
  LibraryFunction<void(GstBus* bus)> busEnableSyncMessageEmission{
      *this, "gst_bus_enable_sync_message_emission"};

  LibraryFunction<void*(void* object)> objectRef{*this, "gst_object_ref"};
  LibraryFunction<void(void* object)> objectUnref{*this, "gst_object_unref"};
  // A message is a mini object, not a GObject, so objectUnref must not be given one.
  LibraryFunction<void(GstMessage* message)> miniObjectUnref{*this, "gst_mini_object_unref"};
  LibraryFunction<gboolean(const GstStructure* structure, const char* name)> structureHasName{
      *this, "gst_structure_has_name"};
  // A state that the caller does not need may be passed as null.
  LibraryFunction<void(GstMessage* message, GstState* oldState, GstState* newState,
                       GstState* pending)>
      messageParseStateChanged{*this, "gst_message_parse_state_changed"};
};

struct GStreamerVideoFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<GType()> videoOverlayGetType{*this, "gst_video_overlay_get_type"};
  LibraryFunction<void(GstElement* overlay, guintptr window)> videoOverlaySetWindowHandle{
      *this, "gst_video_overlay_set_window_handle"};
  // True for the message with which a sink asks for its window, which can arrive on a streaming
  // thread.
  LibraryFunction<gboolean(GstMessage* message)> isVideoOverlayPrepareWindowHandleMessage{
      *this, "gst_is_video_overlay_prepare_window_handle_message"};
};

// Finds both libraries on the first call, and says on standard output, once, why GStreamer cannot
// be used. Every call gives the first one's answer.
bool InitializeGStreamer();

// Only once InitializeGStreamer has agreed.
const GStreamerFunctions& GStreamer();
const GStreamerVideoFunctions& GStreamerVideo();

}  // namespace vell
