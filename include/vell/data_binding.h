// Binding objects to the actions of controls.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Registers the receiver with an "ActionSource" and passes on what its
// "addActionNotificationReceiver" answers. False for any other source.
VELL_API bool actionBinderBind(RuntimeObject* unused, RuntimeObject* source,
                               RuntimeObject* receiver);

VELL_END_DECLS
