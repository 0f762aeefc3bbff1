// Translations in the format of GNU gettext's ".mo" files.
#pragma once

#include <memory>
#include <string_view>

#include "core/string/string_map.h"

namespace vell {

// Translations by their source string, in UTF-8 unless they cannot be read in the character set
// that their catalogue declares.
using MessageCatalog = StringMap<string>;

// Reads the catalogue of a language such as "de_DE.UTF-8", "de_DE" or "de" from the resources
// folder. A region without a folder of its own uses its language's. The result is empty, never
// null, when the file is missing or damaged.
std::unique_ptr<MessageCatalog> LoadLocalizedCatalog(std::string_view language);

}  // namespace vell
