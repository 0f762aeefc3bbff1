// The pane of a movie player control: a window of its own, into which its player shows the movie.
#pragma once

#include <memory>

#include "ui/control/control_pane.h"
#include "ui/media/media_player.h"

namespace vell {

class MoviePane;

class MoviePaneDelegate : public PaneDelegate {
 public:
  virtual void PlaybackStarted(MoviePane& /*pane*/) {}
  virtual void PlaybackStopped(MoviePane& /*pane*/) {}
  virtual void ControllerSizeChanged(MoviePane& /*pane*/) {}
};

class MoviePane final : public ControlPane, private MediaPlayerDelegate {
 public:
  // The delegate is not owned, and lives at least until the pane closes.
  MoviePane(const PanePlace& place, MoviePaneDelegate* delegate);

  // Null until MakePlayer, and for good where GStreamer cannot be had.
  MediaPlayer* Player() const { return mPlayer.get(); }
  MediaPlayer* MakePlayer();

  // A border widens the redrawn area by a point on every side.
  void SetBorder(bool border) { mBorder = border; }

  bool MouseDown(const MouseEventInfo& event) override;
  bool AcceptFocus() override { return IsVisible(); }
  bool GetRedrawBounds(Rect& bounds) override;
  // Draws a placeholder where the player cannot draw its picture.
  void DrawContentInto(const GraphicsRef& graphics) override;
  void Close() override;

 private:
  ~MoviePane() override;

  void PlaybackStarted() override { Report(&MoviePaneDelegate::PlaybackStarted); }
  void PlaybackStopped() override { Report(&MoviePaneDelegate::PlaybackStopped); }
  void ControllerSizeChanged() override { Report(&MoviePaneDelegate::ControllerSizeChanged); }
  void Report(void (MoviePaneDelegate::*report)(MoviePane&));

  // Kept until the pane goes, since the player may be reporting when a handler closes the pane.
  std::unique_ptr<MediaPlayer> mPlayer;
  bool mBorder = false;
};

}  // namespace vell
