// "MessageDialog", its three "MessageDialogButton" objects, and MsgBox.
//
// The main thread shows every dialog. Any other thread waits until the main thread has come back to
// its loop and the user has answered. Where no answer can be had (no display, or the main thread is
// blocked for good) UnsupportedOperationException is raised and the result is Nil or 0.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum { kVellCancelButton = 0, kVellActionButton = 1, kVellAlternateButton = 2 };

VELL_API stringStorage* MessageDialogTitleGetter(RuntimeObject* self);
VELL_API void MessageDialogTitleSetter(RuntimeObject* self, stringStorage* title);
VELL_API stringStorage* MessageDialogMessageGetter(RuntimeObject* self);
VELL_API void MessageDialogMessageSetter(RuntimeObject* self, stringStorage* message);
VELL_API stringStorage* MessageDialogExplanationGetter(RuntimeObject* self);
VELL_API void MessageDialogExplanationSetter(RuntimeObject* self, stringStorage* explanation);

enum {
  kVellNoIcon = -1,
  kVellInformationIcon = 0,
  kVellWarningIcon = 1,
  kVellErrorIcon = 2,
  kVellQuestionIcon = 3
};

// Any other icon raises OutOfBoundsException.
VELL_API int64_t MessageDialogIconGetter(RuntimeObject* self);
VELL_API void MDIconSetter(RuntimeObject* self, uint32_t parameter, int64_t icon);

// One of the three buttons above; Nil for any other number.
VELL_API RuntimeObject* MDButtonGetter(RuntimeObject* self, uint32_t button);

// These give the button that ended the dialog. Closing it without one counts as the cancel button,
// or as the alternate button when that is shown and the cancel button is not.
VELL_API RuntimeObject* MessageDialogShowModal(RuntimeObject* self);
VELL_API RuntimeObject* MessageDialogShowModalWithin(RuntimeObject* self, RuntimeObject* window);

enum { kVellButtonIsVisible = 0, kVellButtonIsDefault = 1, kVellButtonIsCancel = 2 };

// The action button is always visible. Clearing one of the two roles, on whichever button, leaves
// no button with it. A button that has outlived its dialog reads as false and empty.
VELL_API bool MDBBooleanGetter(RuntimeObject* button, uint32_t which);
VELL_API void MDBBooleanSetter(RuntimeObject* button, uint32_t which, bool value);

// "&" marks the mnemonic. An empty caption shows the usual one.
VELL_API stringStorage* MDBCaptionGetter(RuntimeObject* button);
VELL_API void MDBCaptionSetter(RuntimeObject* button, uint32_t parameter, stringStorage* caption);

// What follows the first empty line of the text becomes the explanation.
VELL_API void RuntimeMsgBox(stringStorage* text);

// `style` is the sum of
//   the buttons: 0 OK; 1 OK, Cancel; 2 Abort, Retry, Ignore; 3 Yes, No, Cancel; 4 Yes, No;
//                5 Retry, Cancel;
//   the icon:    0x10 error, 0x20 question, 0x30 warning, 0x40 information;
//   the default: 0 the first of those buttons, 0x100 the second, 0x200 the third, 0x300 none.
// Gives 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes or 7 No.
VELL_API int64_t VB_RuntimeMsgBox(stringStorage* text, int64_t style, stringStorage* title);

VELL_END_DECLS
