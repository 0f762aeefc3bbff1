/* Movies, sounds, speech and the note player.
 *
 * Movies and sounds play through GStreamer when the system has it. Without it a sound is decoded
 * with libsndfile and written to the Open Sound System device, whose master mixer then serves as
 * its volume and pan; a movie player draws a placeholder and plays nothing.
 */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* "MoviePlayer" and "DesktopMoviePlayer". Their properties are kept from before the pane exists,
 * and applied when it is made. The classic class fires "Play" and "Stop", the newer one
 * "PlaybackStarted" and "PlaybackStopped"; "ControllerSizeChanged" never fires here. Without a
 * pane or a player every call does nothing, and the getters of the player give 0. */

/* The handler of "CreatePane". */
VELL_API void MediaCreatePane(RuntimeObject* self);
/* Releases the Movie. */
VELL_API void RuntimeMediaDestructor(RuntimeObject* self);
/* Play resumes where Stop paused. */
VELL_API void RuntimeMediaPlay(RuntimeObject* self);
VELL_API void RuntimeMediaStop(RuntimeObject* self);

/* Any value is kept; only 0, 1 and 2 are given to the player, which shows no controller. */
VELL_API int64_t MoviePlayerControllerGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MediaControllerSetter(RuntimeObject* self, uint32_t parameter, int64_t value);

/* In whole seconds while a movie runs. A negative position counts as 0; one set before playing
 * starts is applied exactly when it does. */
VELL_API double MediaDurationGetter(RuntimeObject* self, uint32_t parameter);
VELL_API double MediaPositionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MediaPositionSetter(RuntimeObject* self, uint32_t parameter, double seconds);

/* From 0 to 256, which is full volume; other values are brought into that range. */
VELL_API int64_t MediaVolumeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MediaVolumeSetter(RuntimeObject* self, uint32_t parameter, int64_t volume);

/* Always 0: the player has no controller of its own. */
VELL_API int64_t mediaControllerWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t mediaControllerHeightGetter(RuntimeObject* self, uint32_t parameter);

/* Looping starts the movie again at its end; with Palindrome too, every other pass runs backwards.
 * Both take effect at the next end. */
VELL_API bool MoviePlayerLoopingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void mediaControllerLoopingSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool MoviePlayerPalindromeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void mediaControllerPalindromeSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* Whether setting a Movie starts it playing. */
VELL_API bool MoviePlayerAutoPlayGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerAutoPlaySetter(RuntimeObject* self, uint32_t parameter, bool value);

/* Kept and given back; of these only Border has an effect: the redrawn area takes one point more
 * on every side. */
VELL_API int64_t MoviePlayerPlayerTypeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerPlayerTypeSetter(RuntimeObject* self, uint32_t parameter, int64_t value);
VELL_API bool MoviePlayerAutoResizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerAutoResizeSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool MoviePlayerBorderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerBorderSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool MoviePlayerSpeakerGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerSpeakerSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool MoviePlayerHasStepGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void MoviePlayerHasStepSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The getter gives the Movie with a reference. Setting one opens it in the pane, and plays it with
 * AutoPlay; setting Nil only forgets it, and the pane keeps what it had opened. */
VELL_API RuntimeObject* MoviePlayerMovieGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void mediaMovieSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* movie);

/* Always Nil here. */
VELL_API RuntimeObject* WMPMovieControllerGetter(RuntimeObject* self, uint32_t parameter);

/* A new "MoviePlayerAction" for "getPlayAction" or "getStopAction", in any case; Nil for other
 * names. */
VELL_API RuntimeObject* mediaGetBoundPart(RuntimeObject* self, stringStorage* name);

/* "MoviePlayerAction": plays or stops its player. */
VELL_API void mediaActionPerformAction(RuntimeObject* self);
VELL_API void mediaActionDestructor(RuntimeObject* self);

/* "Movie". Movies come from files; OpenURLMovie always gives Nil, and the sizes and the handle are
 * 0. */
VELL_API RuntimeObject* openURLMovie(stringStorage* url);
VELL_API int64_t movieWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t movieHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t movieBaseWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t movieBaseHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t movieHandleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMovieDestructor(RuntimeObject* self);

/* "Sound", which has no events. A sound goes on playing after its object is gone; a looping one
 * for as long as the program runs. */
VELL_API void RuntimeSoundConstructor(RuntimeObject* self);
VELL_API void RuntimeSoundDestructor(RuntimeObject* self);
/* A new Sound of the same file, volume and pan, which plays on its own. */
VELL_API RuntimeObject* SoundClone(RuntimeObject* self);
/* Each starts the sound from its beginning; a Sound without a file does nothing. */
VELL_API void soundPlay(RuntimeObject* self);
VELL_API void soundPlayLooping(RuntimeObject* self);
VELL_API void soundStop(RuntimeObject* self);
/* May wait for GStreamer to finish a change of state. */
VELL_API bool soundIsPlaying(RuntimeObject* self);
/* From 0 to 100, and from -100 (left) to 100 (right); other values are brought into the range. A
 * change acts at once on a sound that plays. */
VELL_API void SoundVolumeSetter(RuntimeObject* self, uint32_t parameter, int64_t volume);
VELL_API int64_t SoundVolumeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void SoundPanSetter(RuntimeObject* self, uint32_t parameter, int64_t pan);
VELL_API int64_t SoundPanGetter(RuntimeObject* self, uint32_t parameter);

/* The global function Speak: reads the phrase, a Variant, aloud through libespeak, if the system
 * has it, and returns at once. Nil, an empty phrase or a missing synthesiser say nothing. The
 * interrupt flag is ignored. */
VELL_API void RuntimeSpeak(RuntimeObject* phrase, bool interrupt);

/* "NotePlayer" and "DesktopNotePlayer" make no sound on this platform: they only keep their
 * Instrument. */
VELL_API void RuntimeNotePlayerConstructor(RuntimeObject* self);
VELL_API void RuntimeNotePlayerDestructor(RuntimeObject* self);
VELL_API int64_t NotePlayerInstrumentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void notePlayerInstrumentSetter(RuntimeObject* self, uint32_t parameter, int64_t value);
VELL_API void notePlayerPlayNote(RuntimeObject* self, int64_t note, int64_t velocity);

/* The methods of "FolderItem": a new Movie or Sound of the file, or Nil when it does not exist.
 * One inside a virtual volume raises UnsupportedOperationException. A file that exists but cannot
 * be played still gives one, which plays nothing. */
VELL_API RuntimeObject* FolderItemOpenMovie(RuntimeObject* item);
VELL_API RuntimeObject* FolderItemOpenSound(RuntimeObject* item);

VELL_END_DECLS
