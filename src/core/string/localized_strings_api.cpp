#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/string/message_catalog.h"
#include "core/string/string_functions.h"
#include "vell/string_functions.h"

namespace vell {
namespace {

// The user's language and every catalogue asked for so far. Neither is ever read again.
class Translator {
 public:
  std::optional<string> Translate(const string& key, StringRef language) {
    const std::lock_guard lock(mMutex);
    for (const string& name : CatalogNames(language)) {
      if (const string* translation = Catalog(name).Find(key)) return *translation;
    }
    return std::nullopt;
  }

 private:
  // The catalogues to try, in order.
  std::vector<string> CatalogNames(StringRef language) {
    if (language.IsEmpty()) return {GetLocalizationLanguage()};
    const std::vector<string> pieces = splitToVectorAtChar(language, '_');
    if (pieces.empty()) return {};
    if (pieces.size() == 1 || pieces[1].IsEmpty()) return {pieces[0]};
    return {pieces[0] + string('_') + pieces[1], pieces[0]};
  }

  const string& GetLocalizationLanguage() {
    if (mUserLanguage.IsEmpty()) mUserLanguage = string(std::getenv("LANG"), kEncodingUTF8);
    return mUserLanguage;
  }

  const MessageCatalog& Catalog(const string& name) {
    if (!mCatalogs.Find(name)) mCatalogs.SetValue(name, LoadLocalizedCatalog(name.View()));
    return **mCatalogs.Find(name);
  }

  std::mutex mMutex;
  string mUserLanguage;
  StringMapCase<std::unique_ptr<MessageCatalog>> mCatalogs;
};

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* SystemGetLocalizedString(stringStorage* key, stringStorage* fallback,
                                        stringStorage* language) {
  static auto& sTranslator = *new Translator;
  return sTranslator.Translate(string(key), language).value_or(string(fallback)).Release();
}
