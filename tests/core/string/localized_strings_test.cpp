/*
 * Runs a copy of the translate program as an application and checks which translations it prints
 * from gettext catalogues placed beside it. The fixture makes the copy in a temporary folder,
 * AddCatalog compiles a catalogue below that folder, and Translate starts a new process with a
 * chosen LANG. A catalogue must therefore be in place before the Translate call that should see
 * it, and nothing loaded by one call lives on into the next.
 */
#include <filesystem>
#include <map>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// An application in a folder of its own, with catalogues made by msgfmt.
class LocalizedStrings : public testing::Test {
 protected:
  LocalizedStrings() { std::filesystem::copy_file(OurProgramPath("translate"), mApplication); }

  // Returns the catalogue's path.
  static std::string AddCatalog(const std::string& folder,
                                const std::map<std::string, std::string>& translations,
                                const std::string& byteOrder = "little",
                                const std::string& charset = "UTF-8") {
    // The raw strings keep \n as two characters, the escape that msgfmt expects. The entry with
    // the empty msgid is the catalogue's header. Keys and texts are inserted unescaped below, so
    // they must not hold quotes or backslashes.
    std::string source =
        R"(msgid "" msgstr "Content-Type: text/plain; charset=)" + charset + R"(\n")";
    for (const auto& [key, text] : translations) {
      source += "\nmsgid \"" + key + "\" msgstr \"" + text + "\"\n";
    }
    // "CHARSET" is the placeholder of a header that was never filled in; the text stays UTF-8.
    if (charset != "UTF-8" && charset != "CHARSET") {
      source = RunProgram({"iconv", "-t", charset}, source).output;
    }
    std::filesystem::create_directories(TemporaryPath(folder + "/LC_MESSAGES"));
    const std::string path = TemporaryPath(folder + "/LC_MESSAGES/localizable.mo");
    EXPECT_EQ(RunProgram({"msgfmt", "--endianness=" + byteOrder, "-o", path, "-"}, source).status,
              0);
    return path;
  }

  // The translations of "Open" and "Quit", or of other keys.
  std::string Translate(const std::string& userLanguage, const std::string& language = "",
                        const std::vector<std::string>& keys = {"Open", "QUIT"}) const {
    Command command = OurProgram("translate");
    // Only the last word, the program's path, is replaced, so that the copy runs; any words before
    // it stay.
    command.back() = mApplication;
    command.insert(command.begin(), {"env", "LANG=" + userLanguage});
    // An empty language is still passed, so the keys keep their places among the arguments.
    command.push_back(language);
    command.insert(command.end(), keys.begin(), keys.end());
    const Finished finished = RunProgram(command);
    EXPECT_EQ(finished.status, 0) << finished.errors;
    return finished.output;
  }

  const std::string mApplication = TemporaryPath("App.EXE");
};

TEST_F(LocalizedStrings, AreFoundByTheUsersLanguageOrItsRegionsOrNotAtAll) {
  EXPECT_EQ(Translate("de_DE.UTF-8"), "default;default;");
  AddCatalog("Resources/de.UTF-8", {{"Open", "Auf"}});
  EXPECT_EQ(Translate("de_DE.UTF-8"), "Auf;default;");

  // The same calls now find this folder before Resources. Beenden also shows that the key QUIT
  // matches Quit without regard to case.
  AddCatalog("App Resources/de.UTF-8", {{"Open", "Öffnen"}, {"Quit", "Beenden"}}, "big");
  // This catalogue has no Quit. Chosen through LANG it leaves that key at its default, but asked
  // for by name it passes the key on to de, which gives Beenden.
  AddCatalog("App Resources/de_CH.UTF-8", {{"Open", "Uftue"}});
  EXPECT_EQ(Translate("de_DE.UTF-8"), "Öffnen;Beenden;");
  EXPECT_EQ(Translate("de_CH.utf8"), "Öffnen;Beenden;");
  EXPECT_EQ(Translate("de_CH.UTF-8"), "Uftue;default;");
  EXPECT_EQ(Translate("de_CH"), "Uftue;default;");
  EXPECT_EQ(Translate("fr_FR.UTF-8"), "default;default;");
  EXPECT_EQ(Translate(""), "default;default;");

  // Only a language that is asked for by name falls back key by key.
  EXPECT_EQ(Translate("fr_FR.UTF-8", "de_CH"), "Uftue;Beenden;");
}

TEST_F(LocalizedStrings, AreReadInTheCharacterSetThatTheirCatalogDeclares) {
  AddCatalog("Resources/de.UTF-8", {{"Open", "Öffnen"}, {"Größe", "Maße"}}, "little", "ISO-8859-1");
  AddCatalog("Resources/ru.UTF-8", {{"Open", "Открыть"}}, "big", "KOI8-R");
  AddCatalog("Resources/fr.UTF-8", {{"Open", "Ouvrir"}, {"Fermé", "Closed"}}, "little", "CHARSET");
  const std::string wide = AddCatalog("Resources/es.UTF-8", {{"Open", "Ábrelo"}});
  const std::string header = ReadFile(wide);
  // Both strings are 14 bytes long, the new one taking the place of the line break, so the offsets
  // inside the compiled file stay valid. The text itself remains UTF-8 and must still be read as
  // such.
  WriteFile(wide,
            std::string(header).replace(header.find("charset=UTF-8\n"), 14, "charset=UTF-16"));
  EXPECT_EQ(Translate("de_DE.UTF-8", "", {"Open", "größe"}), "Öffnen;Maße;");
  EXPECT_EQ(Translate("ru_RU.UTF-8"), "Открыть;default;");
  EXPECT_EQ(Translate("fr_FR.UTF-8", "", {"Open", "Fermé"}), "Ouvrir;Closed;");
  EXPECT_EQ(Translate("es_ES.UTF-8"), "Ábrelo;default;");
}

TEST_F(LocalizedStrings, ComeNeitherFromOutsideTheResourcesNorFromADamagedFile) {
  const std::string path = AddCatalog("Resources/de.UTF-8", {{"Open", "Auf"}, {"Quit", "Ende"}});
  // From inside Resources, the name ../outside would lead to this folder.
  AddCatalog("outside.UTF-8", {{"Open", "stolen"}});
  EXPECT_EQ(Translate("../outside"), "default;default;");
  EXPECT_EQ(Translate("C", "../outside"), "default;default;");

  const std::string whole = ReadFile(path);
  const auto withHugeWordAt = [&](size_t offset) {
    return std::string(whole).replace(offset, 4, "\xFF\xFF\xFF\xFF");
  };
  // The cuts end inside the header and inside the last text. The overwritten words are the number
  // of strings, the offset of the table of translations and, just past the header, the first entry
  // of the table of keys.
  for (const std::string& damaged : {whole.substr(0, 10), whole.substr(0, whole.size() - 3),
                                     withHugeWordAt(8), withHugeWordAt(16), withHugeWordAt(28)}) {
    WriteFile(path, damaged);
    EXPECT_EQ(Translate("de"), "default;default;");
  }
}

}  // namespace
}  // namespace test
