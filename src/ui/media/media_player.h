// What plays a movie for a movie player's pane, and how it reports back.
#pragma once

#include <memory>
#include <string>

#include "ui/gtk/gtk_types.h"

namespace vell {

// Main thread only, and never after the player is gone.
class MediaPlayerDelegate {
 public:
  virtual ~MediaPlayerDelegate() = default;
  virtual void PlaybackStarted() = 0;
  virtual void PlaybackStopped() = 0;
  virtual void ControllerSizeChanged() = 0;
};

// Times are seconds; the volume goes from 0 to 256, which is full. A player that cannot play gives
// 0 and does nothing.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Closes what was open. An empty URI opens nothing. False when the player cannot play at all.
  virtual bool Open(const std::string& uri, bool autoPlay) = 0;
  virtual void Close() = 0;

  virtual void Play() = 0;
  // Pauses: the next Play resumes there.
  virtual void Stop() = 0;

  virtual double Duration() { return 0; }
  virtual double Position() { return 0; }
  virtual void SetPosition(double /*seconds*/) {}
  virtual int32_t Volume() { return 0; }
  virtual void SetVolume(int64_t /*volume*/) {}

  // They act at the next end of the movie.
  virtual void SetLooping(bool /*on*/) {}
  virtual void SetPalindrome(bool /*on*/) {}

  // 0, 1 or 2.
  virtual void SetControllerType(int32_t kind) = 0;
  virtual int32_t ControllerWidth() { return 0; }
  virtual int32_t ControllerHeight() { return 0; }

  // Whether the player drew its picture; otherwise the pane draws a placeholder.
  virtual bool DrawsInto() { return false; }
};

// Plays in the widget's own X window. The delegate is not owned and outlives the player.
std::unique_ptr<MediaPlayer> NewGStreamerMediaPlayer(MediaPlayerDelegate& delegate,
                                                     GtkWidget* widget);

struct GstElement;

// The playbin of a player made by NewGStreamerMediaPlayer, for watching it from GStreamer's side;
// null while it has none.
GstElement* PipelineOf(MediaPlayer& player);

// A "file" URI of the path, escaped, so that any name reaches the file that it names.
std::string FileURI(const std::string& path);

}  // namespace vell
