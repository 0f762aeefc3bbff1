#include "core/string/message_catalog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/file_descriptor.h"
#include "base/resources_folder.h"
#include "core/encoding/conversion.h"
#include "core/encoding/encoding_names.h"

namespace vell {
namespace {

constexpr uint32_t kMagic = 0x950412DE;
constexpr size_t kCountOffset = 8;
constexpr size_t kSourceTableOffset = 12;
constexpr size_t kTranslationTableOffset = 16;
constexpr size_t kHeaderSize = 20;
constexpr size_t kTableEntrySize = 8;

// The bytes of a catalogue file that holds at least a header.
class CatalogFile {
 public:
  explicit CatalogFile(std::string_view bytes)
      : mBytes(bytes), mLittleEndian(LoadUnaligned<uint32_t>(bytes.data()) == kMagic) {}

  // The strings of the table that a header field points to; none if any reaches beyond the file.
  std::optional<std::vector<std::string_view>> ReadTable(size_t headerField) const {
    const uint64_t table = WordAt(headerField);
    const uint64_t tableEnd = table + WordAt(kCountOffset) * kTableEntrySize;
    if (tableEnd > mBytes.size()) return std::nullopt;

    std::vector<std::string_view> strings;
    for (uint64_t entry = table; entry < tableEnd; entry += kTableEntrySize) {
      const uint64_t length = WordAt(entry);
      const uint64_t offset = WordAt(entry + sizeof(uint32_t));
      if (offset + length > mBytes.size()) return std::nullopt;
      strings.push_back(mBytes.substr(offset, length));
    }
    return strings;
  }

 private:
  uint64_t WordAt(size_t offset) const {
    const char* word = mBytes.data() + offset;
    return mLittleEndian ? LoadUnaligned<uint32_t>(word) : LoadBigEndian<uint32_t>(word);
  }

  std::string_view mBytes;
  bool mLittleEndian;
};

// The character set that the header entry, the translation of the empty string, declares. UTF-8
// when it names none that is known, or one of wider units, which strings ended by a zero byte
// cannot hold.
TextEncodingCode DeclaredEncoding(const std::vector<std::string_view>& sources,
                                  const std::vector<std::string_view>& translations) {
  constexpr std::string_view kCharset = "charset=";
  const auto header = std::ranges::find(sources, std::string_view());
  if (header == sources.end()) return kEncodingUTF8;
  std::string_view fields = translations[header - sources.begin()];
  const size_t start = fields.find(kCharset);
  if (start == fields.npos) return kEncodingUTF8;
  fields.remove_prefix(start + kCharset.size());
  const std::string_view name = fields.substr(0, fields.find_first_of(" \t\r\n;"));
  const TextEncodingCode declared =
      EncodingAtPosition(PositionOfEncodingName(string(name, kEncodingASCII)));
  return declared == kEncodingUnknown || CodeUnitSize(declared) != 1 ? kEncodingUTF8 : declared;
}

// Bytes that cannot be converted keep the label of their own encoding.
string InUTF8(std::string_view bytes, TextEncodingCode encoding) {
  const string text(bytes, encoding);
  if (encoding == kEncodingUTF8) return text;
  string converted = ConvertStringEncodingExactly(text, kEncodingUTF8);
  return converted.IsEmpty() ? text : converted;
}

void AddTranslations(std::string_view bytes, MessageCatalog& catalog) {
  if (bytes.size() < kHeaderSize) return;
  const CatalogFile file(bytes);
  const auto sources = file.ReadTable(kSourceTableOffset);
  const auto translations = file.ReadTable(kTranslationTableOffset);
  if (!sources || !translations) return;
  const TextEncodingCode encoding = DeclaredEncoding(*sources, *translations);
  for (size_t i = 0; i < sources->size(); ++i) {
    catalog.SetValue(InUTF8((*sources)[i], encoding), InUTF8((*translations)[i], encoding));
  }
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string ApplicationName() {
  constexpr std::string_view kExtension = ".exe";
  std::string name = ExecutableName();
  if (EndsWithIgnoringCase(name, kExtension)) name.resize(name.size() - kExtension.size());
  return name;
}

// Empty when the language can have no catalogue.
std::string CatalogPath(std::string_view language) {
  constexpr std::string_view kSuffix = ".UTF-8";
  // Such a language would name something other than a child of the resources folder.
  if (language.find('/') != language.npos || language.find('\0') != language.npos) return {};
  const std::string resources = FindResourcesFolder(ApplicationName());
  if (resources.empty()) return {};

  std::string folder = (resources + "/").append(language);
  if (!EndsWithIgnoringCase(language, kSuffix)) folder += kSuffix;
  const size_t region = language.find('_');
  if (region != language.npos && access(folder.c_str(), F_OK) != 0) {
    folder = (resources + "/").append(language.substr(0, region)).append(kSuffix);
  }
  return folder + "/LC_MESSAGES/localizable.mo";
}

}  // namespace

std::unique_ptr<MessageCatalog> LoadLocalizedCatalog(std::string_view language) {
  auto catalog = std::make_unique<MessageCatalog>();
  if (const FileDescriptor file = FileDescriptor::Open(CatalogPath(language).c_str(), O_RDONLY)) {
    AddTranslations(file.ReadToEnd(), *catalog);
  }
  return catalog;
}

}  // namespace vell
