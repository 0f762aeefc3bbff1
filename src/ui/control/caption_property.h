// The caption of a control. Such a control's record has a string named mCaption, and a Pane() whose
// result, unless null, has a SetCaption.
#pragma once

#include "core/string/string.h"
#include "ui/control/runtime_control.h"

namespace vell {

// A Nil control's caption is Nil, and setting it does nothing.
template <typename Record>
stringStorage* GetCaptionProperty(RuntimeObject* self) {
  return self ? RecordOrRaise<Record>(self)->mCaption.Retain() : nullptr;
}

template <typename Record>
void SetCaptionProperty(RuntimeObject* self, stringStorage* caption) {
  if (!self) return;
  Record* control = RecordOrRaise<Record>(self);
  control->mCaption = string(caption);
  if (auto* pane = control->Pane()) pane->SetCaption(control->mCaption);
}

}  // namespace vell

// Defines the two entry points of a record's caption.
#define VELL_CAPTION_PROPERTY(Record, Getter, Setter)                  \
  stringStorage* Getter(RuntimeObject* self, uint32_t) {               \
    return GetCaptionProperty<Record>(self);                           \
  }                                                                    \
  void Setter(RuntimeObject* self, uint32_t, stringStorage* caption) { \
    SetCaptionProperty<Record>(self, caption);                         \
  }
