#include "standin/properties.h"
#include "vell/media.h"

namespace standin {
namespace {

Class MoviePlayerClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .destructor = RuntimeMediaDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", MediaCreatePane}},
      .methods = {{"Play", "%%", RuntimeMediaPlay},
                  {"Stop", "%%", RuntimeMediaStop},
                  {"GetBoundPart", "%o<Object>%s", mediaGetBoundPart}},
      .properties = {{"Controller", "i8", MoviePlayerControllerGetter, MediaControllerSetter},
                     {"Duration", "f8", MediaDurationGetter},
                     {"Position", "f8", MediaPositionGetter, MediaPositionSetter},
                     {"Volume", "i8", MediaVolumeGetter, MediaVolumeSetter},
                     {"ControllerWidth", "i8", mediaControllerWidthGetter},
                     {"ControllerHeight", "i8", mediaControllerHeightGetter},
                     {"Looping", "b", MoviePlayerLoopingGetter, mediaControllerLoopingSetter},
                     {"Palindrome", "b", MoviePlayerPalindromeGetter,
                      mediaControllerPalindromeSetter},
                     {"AutoPlay", "b", MoviePlayerAutoPlayGetter, MoviePlayerAutoPlaySetter},
                     {"PlayerType", "i8", MoviePlayerPlayerTypeGetter, MoviePlayerPlayerTypeSetter},
                     {"AutoResize", "b", MoviePlayerAutoResizeGetter, MoviePlayerAutoResizeSetter},
                     {"HasBorder", "b", MoviePlayerBorderGetter, MoviePlayerBorderSetter},
                     {"Speaker", "b", MoviePlayerSpeakerGetter, MoviePlayerSpeakerSetter},
                     {"HasStep", "b", MoviePlayerHasStepGetter, MoviePlayerHasStepSetter},
                     {"Movie", "o<Movie>", MoviePlayerMovieGetter, mediaMovieSetter},
                     {"MovieController", "o<Object>", WMPMovieControllerGetter}},
  };
}

Class NotePlayerClass(const char* name, const char* base) {
  return {
      .name = name,
      .base = base,
      .construct = RuntimeNotePlayerConstructor,
      .destructor = RuntimeNotePlayerDestructor,
      .methods = {{"PlayNote", "%%i8i8", notePlayerPlayNote}},
      .properties = {{"Instrument", "i8", NotePlayerInstrumentGetter, notePlayerInstrumentSetter}},
  };
}

const BuiltInClasses kMedia = {
    MoviePlayerClass("MoviePlayer", "RectControl", {"Play", "Stop", "ControllerSizeChanged"}),
    MoviePlayerClass("DesktopMoviePlayer", "DesktopUIControl",
                     {"ControllerSizeChanged", "PlaybackStarted", "PlaybackStopped"}),
    {.name = "Movie",
     .destructor = RuntimeMovieDestructor,
     .properties = {{"Width", "i8", movieWidthGetter},
                    {"Height", "i8", movieHeightGetter},
                    {"BaseWidth", "i8", movieBaseWidthGetter},
                    {"BaseHeight", "i8", movieBaseHeightGetter},
                    {"Handle", "i8", movieHandleGetter}}},
    {.name = "MoviePlayerAction",
     .destructor = mediaActionDestructor,
     .methods = {{"PerformAction", "%%", mediaActionPerformAction}}},
    {.name = "Sound",
     .construct = RuntimeSoundConstructor,
     .destructor = RuntimeSoundDestructor,
     .methods = {{"Clone", "%o<Sound>%", SoundClone},
                 {"Play", "%%", soundPlay},
                 {"PlayLooping", "%%", soundPlayLooping},
                 {"Stop", "%%", soundStop},
                 {"IsPlaying", "%b%", soundIsPlaying}},
     .properties = {{"Volume", "i8", SoundVolumeGetter, SoundVolumeSetter},
                    {"Pan", "i8", SoundPanGetter, SoundPanSetter}}},
    NotePlayerClass("NotePlayer", "Control"),
    NotePlayerClass("DesktopNotePlayer", "DesktopControl"),
};

}  // namespace
}  // namespace standin
