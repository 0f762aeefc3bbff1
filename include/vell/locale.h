// Vell.Core.Locale. Wherever the newer API takes a locale, null means the raw one.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// An empty identifier means the user's locale.
VELL_API void VellLocaleCtor(RuntimeObject* self, RuntimeText* identifier);
// The raw locale, which is the same on every machine.
VELL_API void VellLocaleRawCtor(RuntimeObject* self);

// The canonical form: "en-US" reads back as "en_US".
VELL_API RuntimeText* VellLocaleGetIdentifier(RuntimeObject* self);
VELL_API RuntimeText* VellLocaleGetCurrencySymbol(RuntimeObject* self);
// The separators are those of amounts of money.
VELL_API RuntimeText* VellLocaleGetGroupingSeparator(RuntimeObject* self);
VELL_API RuntimeText* VellLocaleGetDecimalSeparator(RuntimeObject* self);

VELL_END_DECLS
