/*
 * Stores a note player's instrument and gives it back, while making, destroying and playing only
 * check the object they are given.
 */
#include "core/object/class_decl.h"
#include "ui/control/runtime_control.h"
#include "vell/media.h"

namespace vell {
namespace {

// There is no synthesiser of notes here: a note player only keeps its instrument.
struct NotePlayerControl : RuntimeControl {
  // Starts at 0, and the setter puts no limits on it.
  int64_t mInstrument = 0;
};

ClassDecl<NotePlayerControl> NotePlayerClass("NotePlayer", &ControlClass);
ClassDecl<NotePlayerControl> DesktopNotePlayerClass("DesktopNotePlayer", &DesktopControlClass);

}  // namespace
}  // namespace vell

using namespace vell;

// The result is dropped: the call is there to raise when the object is not a note player.
void RuntimeNotePlayerConstructor(RuntimeObject* self) { RecordOrRaise<NotePlayerControl>(self); }

void RuntimeNotePlayerDestructor(RuntimeObject* self) { RecordOrRaise<NotePlayerControl>(self); }

int64_t NotePlayerInstrumentGetter(RuntimeObject* self, uint32_t) {
  return GetField<&NotePlayerControl::mInstrument>(self);
}

void notePlayerInstrumentSetter(RuntimeObject* self, uint32_t, int64_t value) {
  SetField<&NotePlayerControl::mInstrument>(self, value);
}

// Neither number is used, but a wrong object still raises.
void notePlayerPlayNote(RuntimeObject* self, int64_t, int64_t) {
  RecordOrRaise<NotePlayerControl>(self);
}
