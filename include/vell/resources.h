// What an application ships with. A resource is a file, named with its extension, in the folder
// "<program> Resources" or else "Resources" beside the executable; <program> is the executable's
// name without its extension. The folder is looked for once.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Nil when the file is missing or cannot be read. The text has no encoding.
VELL_API RuntimeObject* RuntimeGetPictureFromResourceManager(stringStorage* name);
VELL_API stringStorage* RuntimeGetTextFileFromResourceManager(stringStorage* name);
// A new Movie or Sound of the file (media.h), or Nil when it is missing.
VELL_API RuntimeObject* RuntimeGetMovieFromResourceManager(stringStorage* name);
VELL_API RuntimeObject* RuntimeGetSoundFromResourceManager(stringStorage* name);

// A "MouseCursor" of 16 by 16 pixels, or Nil for fewer than 68 bytes: 32 of image (set is black)
// and 32 of mask, two to a row with the leftmost pixel in the top bit, then the hot spot's row and
// column as big-endian 16-bit integers.
VELL_API RuntimeObject* RuntimeGetCursorFromData(stringStorage* data);

VELL_END_DECLS
