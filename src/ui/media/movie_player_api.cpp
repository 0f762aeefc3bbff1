/*
 * Keeps the state of movie player controls and movies, and carries the runtime's calls to the
 * player in a control's pane. Settings such as looping and the controller kind are stored in the
 * MediaControl, so they hold while there is no pane or player, and AttachPlayer hands them over
 * later. Calls that need a player reach it through PlayerOf, and do nothing or answer 0 without
 * one. In the other direction, a player's report goes to its pane, then to MoviePlayerRouter,
 * which fires the language's event.
 */
#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/media/media_player.h"
#include "ui/media/movie.h"
#include "ui/media/movie_pane.h"
#include "vell/media.h"

namespace vell {

ClassDecl<MovieObject> MovieClass("Movie");

// The file comes first, so the address counts just for a movie without one. With neither, the
// empty mURL becomes the empty URI, which opens nothing.
std::string MovieURI(MovieObject& movie) {
  if (!movie.mFile) return movie.mURL.ToStdString();
  const std::string path = movie.mFile->Path().ToStdString();
  return IsPipeOrDevice(path) ? std::string() : FileURI(path);
}

namespace {

struct MediaControl : RuntimeControl {
  // The cast relies on MediaCreatePane, which gives these controls a MoviePane. Null before that.
  MoviePane* Pane() const { return static_cast<MoviePane*>(mPane); }
  // Null for two reasons: the control has no pane yet, or its pane has no player.
  MediaPlayer* Player() const { return mPane ? Pane()->Player() : nullptr; }
  MovieObject* Movie() const { return static_cast<MovieObject*>(mMovie.Get()); }

  // Kept as it was set, even outside 0 to 2.
  int64_t mController = 0;
  int64_t mPlayerType = 0;
  bool mBorder = false;
  bool mHasStep = false;
  bool mSpeaker = false;
  bool mAutoResize = false;
  bool mLooping = false;
  bool mPalindrome = false;
  bool mAutoPlay = false;
  ObjectHandle mMovie;
};

enum class MediaAction : int32_t { kPlay = 1, kStop = 2 };

// The record behind an action from mediaGetBoundPart: the control to act on and what to do with
// it.
struct MediaActionObject {
  ObjectHandle control;
  MediaAction action = MediaAction::kPlay;
};

// Both control classes keep the same record, so the functions below serve either.
ClassDecl<MediaControl> MoviePlayerClass("MoviePlayer", &RectControlClass);
ClassDecl<MediaControl> DesktopMoviePlayerClass("DesktopMoviePlayer", &DesktopUIControlClass);
ClassDecl<MediaActionObject> MoviePlayerActionClass("MoviePlayerAction");

// The two classes know this event and the next by different names; the third has one name for
// both.
const Event<void()> kPlaybackStarted(DesktopMoviePlayerClass, "PlaybackStarted", MoviePlayerClass,
                                     "Play");
const Event<void()> kPlaybackStopped(DesktopMoviePlayerClass, "PlaybackStopped", MoviePlayerClass,
                                     "Stop");
const Event<void()> kControllerSizeChanged(DesktopMoviePlayerClass, MoviePlayerClass,
                                           "ControllerSizeChanged");

// The delegate of a control's pane. It ignores the pane it is handed and fires on the control that
// it was made for.
class MoviePlayerRouter final : public ControlRouter<MoviePaneDelegate> {
 public:
  explicit MoviePlayerRouter(RuntimeControl& control) : ControlRouter(control, MoviePlayerClass) {}

  void PlaybackStarted(MoviePane&) override { kPlaybackStarted.Fire(&Control<MediaControl>()); }
  void PlaybackStopped(MoviePane&) override { kPlaybackStopped.Fire(&Control<MediaControl>()); }
  void ControllerSizeChanged(MoviePane&) override {
    kControllerSizeChanged.Fire(&Control<MediaControl>());
  }
};

// Tested on the full 64 bits before the value is narrowed: 4294967297 cut to 32 bits would pass
// for 1.
constexpr bool IsControllerKind(int64_t kind) { return kind >= 0 && kind <= 2; }

// Gives the pane a player if it can have one, and the player the control's movie and settings.
void AttachPlayer(MediaControl& control) {
  // The control must have its pane by now: MediaCreatePane has just adopted one, and
  // mediaMovieSetter tests for it.
  MoviePane* pane = control.Pane();
  MediaPlayer* player = pane->Player();
  if (!player) {
    player = pane->MakePlayer();
    if (!player) return;
    // Sent to a new player only. From then on SetPlayerFlag keeps it in step, so opening another
    // movie need not repeat them.
    player->SetLooping(control.mLooping);
    player->SetPalindrome(control.mPalindrome);
  }
  // A movie that gives an empty URI still goes to Open, which then closes the earlier one. Without
  // a movie the player is left as it is.
  if (MovieObject* movie = control.Movie()) player->Open(MovieURI(*movie), control.mAutoPlay);
  if (IsControllerKind(control.mController)) {
    player->SetControllerType(static_cast<int32_t>(control.mController));
  }
}

// Null both for an object that is not a movie player and for one without a player; callers treat
// the two alike.
MediaPlayer* PlayerOf(RuntimeObject* self) {
  const MediaControl* control = RecordOrRaise<MediaControl>(self);
  return control ? control->Player() : nullptr;
}

// Stores a flag in the control and passes it to the player, if there is one. The early return for
// an unchanged value relies on the control and the player agreeing, which AttachPlayer sees to
// when it makes the player: looping set to true before the pane exists reaches the player there.
template <bool MediaControl::*kFlag, void (MediaPlayer::*kApply)(bool)>
void SetPlayerFlag(RuntimeObject* self, bool value) {
  MediaControl* control = RecordOrRaise<MediaControl>(self);
  if (!control || control->*kFlag == value) return;
  control->*kFlag = value;
  if (MediaPlayer* player = control->Player()) (player->*kApply)(value);
}

}  // namespace
}  // namespace vell

using namespace vell;

void MediaCreatePane(RuntimeObject* self) {
  MediaControl* control = RecordOrRaise<MediaControl>(self);
  if (!control) return;
  auto* pane = new MoviePane(PlaceOfControl(*control), &RouterOf<MoviePlayerRouter>(*control));
  pane->SetBorder(control->mBorder);
  // Adopted before the next step, since AttachPlayer finds the pane through the control. With a
  // movie and auto play already set, that step also asks the player to start.
  AdoptPane(*control, *pane);
  AttachPlayer(*control);
}

void RuntimeMediaDestructor(RuntimeObject* self) {
  if (MediaControl* control = RecordOrRaise<MediaControl>(self)) control->mMovie = nullptr;
}

void RuntimeMediaPlay(RuntimeObject* self) {
  if (MediaPlayer* player = PlayerOf(self)) player->Play();
}

void RuntimeMediaStop(RuntimeObject* self) {
  if (MediaPlayer* player = PlayerOf(self)) player->Stop();
}

int64_t MoviePlayerControllerGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mController>(self);
}

void MediaControllerSetter(RuntimeObject* self, uint32_t, int64_t value) {
  MediaControl* control = RecordOrRaise<MediaControl>(self);
  if (!control) return;
  // Stored whatever it is, so that it reads back: after 1 and then 7, the getter gives 7 while the
  // player stays at 1.
  control->mController = value;
  MediaPlayer* player = control->Player();
  if (player && IsControllerKind(value)) player->SetControllerType(static_cast<int32_t>(value));
}

double MediaDurationGetter(RuntimeObject* self, uint32_t) {
  MediaPlayer* player = PlayerOf(self);
  return player ? player->Duration() : 0;
}

double MediaPositionGetter(RuntimeObject* self, uint32_t) {
  MediaPlayer* player = PlayerOf(self);
  return player ? player->Position() : 0;
}

// Not kept in the control: a position set while there is no player is lost.
void MediaPositionSetter(RuntimeObject* self, uint32_t, double seconds) {
  if (MediaPlayer* player = PlayerOf(self)) player->SetPosition(seconds);
}

int64_t MediaVolumeGetter(RuntimeObject* self, uint32_t) {
  MediaPlayer* player = PlayerOf(self);
  return player ? player->Volume() : 0;
}

// Like the position, the volume lives in the player alone. It is passed on unclamped, and without
// a player the getter answers 0.
void MediaVolumeSetter(RuntimeObject* self, uint32_t, int64_t volume) {
  if (MediaPlayer* player = PlayerOf(self)) player->SetVolume(volume);
}

int64_t mediaControllerWidthGetter(RuntimeObject* self, uint32_t) {
  MediaPlayer* player = PlayerOf(self);
  return player ? player->ControllerWidth() : 0;
}

int64_t mediaControllerHeightGetter(RuntimeObject* self, uint32_t) {
  MediaPlayer* player = PlayerOf(self);
  return player ? player->ControllerHeight() : 0;
}

bool MoviePlayerLoopingGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mLooping>(self);
}

void mediaControllerLoopingSetter(RuntimeObject* self, uint32_t, bool value) {
  SetPlayerFlag<&MediaControl::mLooping, &MediaPlayer::SetLooping>(self, value);
}

bool MoviePlayerPalindromeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mPalindrome>(self);
}

void mediaControllerPalindromeSetter(RuntimeObject* self, uint32_t, bool value) {
  SetPlayerFlag<&MediaControl::mPalindrome, &MediaPlayer::SetPalindrome>(self, value);
}

bool MoviePlayerAutoPlayGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mAutoPlay>(self);
}

// AttachPlayer reads this when it opens a movie, so a change neither starts nor stops one that is
// open already.
void MoviePlayerAutoPlaySetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&MediaControl::mAutoPlay>(self, value);
}

int64_t MoviePlayerPlayerTypeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mPlayerType>(self);
}

void MoviePlayerPlayerTypeSetter(RuntimeObject* self, uint32_t, int64_t value) {
  SetField<&MediaControl::mPlayerType>(self, value);
}

bool MoviePlayerAutoResizeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mAutoResize>(self);
}

void MoviePlayerAutoResizeSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&MediaControl::mAutoResize>(self, value);
}

bool MoviePlayerBorderGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mBorder>(self);
}

void MoviePlayerBorderSetter(RuntimeObject* self, uint32_t, bool value) {
  MediaControl* control = RecordOrRaise<MediaControl>(self);
  if (!control) return;
  control->mBorder = value;
  // The pane has a copy of its own for its redraw bounds. Before there is a pane, storing the
  // value is enough, as MediaCreatePane passes it on.
  if (MoviePane* pane = control->Pane()) pane->SetBorder(value);
}

bool MoviePlayerSpeakerGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mSpeaker>(self);
}

void MoviePlayerSpeakerSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&MediaControl::mSpeaker>(self, value);
}

bool MoviePlayerHasStepGetter(RuntimeObject* self, uint32_t) {
  return GetField<&MediaControl::mHasStep>(self);
}

void MoviePlayerHasStepSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&MediaControl::mHasStep>(self, value);
}

RuntimeObject* MoviePlayerMovieGetter(RuntimeObject* self, uint32_t) {
  const MediaControl* control = RecordOrRaise<MediaControl>(self);
  // Retain gives the caller a reference apart from the one that the control keeps.
  return control ? control->mMovie.Retain() : nullptr;
}

void mediaMovieSetter(RuntimeObject* self, uint32_t, RuntimeObject* movie) {
  MediaControl* control = RecordOrRaise<MediaControl>(self);
  if (!control) return;
  // The former movie is held until the function returns, so its release, and whatever that runs,
  // comes after the control and the player have turned to the new one.
  ObjectHandle old = std::exchange(control->mMovie, ObjectHandle(movie));
  // Setting the same movie again opens it again. Null only empties the handle and does not reach
  // the player.
  if (movie && control->Pane()) AttachPlayer(*control);
}

RuntimeObject* WMPMovieControllerGetter(RuntimeObject* self, uint32_t) {
  // Called for its check alone: a wrong object raises, though the answer is null either way.
  RecordOrRaise<MediaControl>(self);
  return nullptr;
}

RuntimeObject* mediaGetBoundPart(RuntimeObject* self, stringStorage* name) {
  if (!RecordOrRaise<MediaControl>(self)) return nullptr;
  // Case does not matter, so "GETPLAYACTION" finds the play action too. Any other name gives null.
  const std::string_view part = StringRef(name).View();
  MediaAction action;
  if (EqualsIgnoringCase(part, "getPlayAction")) {
    action = MediaAction::kPlay;
  } else if (EqualsIgnoringCase(part, "getStopAction")) {
    action = MediaAction::kStop;
  } else {
    return nullptr;
  }
  ObjectHandle object = MoviePlayerActionClass.NewInstance();
  if (MediaActionObject* record = MoviePlayerActionClass.GetDataIfInstance(object.Get())) {
    *record = {ObjectHandle(self), action};
  }
  // Hands the reference to the caller; the handle would otherwise drop the new object on return.
  return object.Release();
}

void mediaActionPerformAction(RuntimeObject* self) {
  const MediaActionObject* record = MoviePlayerActionClass.RecordOrRaise(self);
  if (!record) return;
  // A handle of its own keeps the control while it acts, even if code run by that lets go of the
  // action and its record.
  const ObjectHandle control = record->control;
  if (record->action == MediaAction::kPlay) RuntimeMediaPlay(control.Get());
  if (record->action == MediaAction::kStop) RuntimeMediaStop(control.Get());
}

void mediaActionDestructor(RuntimeObject* self) {
  if (MediaActionObject* record = MoviePlayerActionClass.RecordOrRaise(self)) {
    // Lets go of the control, which the action has held since mediaGetBoundPart.
    record->control = nullptr;
  }
}

RuntimeObject* openURLMovie(stringStorage*) { return nullptr; }

// This getter and the next four answer 0 for a movie, and still check that they were given one.
int64_t movieWidthGetter(RuntimeObject* self, uint32_t) {
  RecordOrRaise<MovieObject>(self);
  return 0;
}

int64_t movieHeightGetter(RuntimeObject* self, uint32_t) {
  RecordOrRaise<MovieObject>(self);
  return 0;
}

int64_t movieBaseWidthGetter(RuntimeObject* self, uint32_t) {
  RecordOrRaise<MovieObject>(self);
  return 0;
}

int64_t movieBaseHeightGetter(RuntimeObject* self, uint32_t) {
  RecordOrRaise<MovieObject>(self);
  return 0;
}

int64_t movieHandleGetter(RuntimeObject* self, uint32_t) {
  RecordOrRaise<MovieObject>(self);
  return 0;
}

void RuntimeMovieDestructor(RuntimeObject* self) {
  MovieObject* movie = RecordOrRaise<MovieObject>(self);
  if (!movie) return;
  // A player was given a URI built from these fields, not the movie itself, so emptying them
  // leaves what it has open alone.
  movie->mFile.reset();
  movie->mURL = {};
}
