// The language's Movie: what a movie player plays, a file or an address.
#pragma once

#include <string>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "services/files/folder_item_imp.h"

namespace vell {

struct MovieObject : RuntimeObject {
  FolderItemImpPtr mFile;  // either may be absent
  string mURL;
};

extern ClassDecl<MovieObject> MovieClass;

// What a player opens for the movie: its file's URI, else its address; empty for neither, and for
// a pipe or a device, which could keep the player waiting for ever.
std::string MovieURI(MovieObject& movie);

}  // namespace vell
