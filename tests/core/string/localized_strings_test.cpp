#include <filesystem>
#include <map>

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
                                const std::string& byteOrder = "little") {
    std::string source = R"(msgid "" msgstr "Content-Type: text/plain; charset=UTF-8\n")";
    for (const auto& [key, text] : translations) {
      source += "\nmsgid \"" + key + "\" msgstr \"" + text + "\"\n";
    }
    std::filesystem::create_directories(TemporaryPath(folder + "/LC_MESSAGES"));
    const std::string path = TemporaryPath(folder + "/LC_MESSAGES/localizable.mo");
    EXPECT_EQ(RunProgram({"msgfmt", "--endianness=" + byteOrder, "-o", path, "-"}, source).status,
              0);
    return path;
  }

  // The translations of "Open" and "Quit".
  std::string Translate(const std::string& userLanguage, const std::string& language = "") const {
    Command command = OurProgram("translate");
    command.back() = mApplication;
    command.insert(command.begin(), {"env", "LANG=" + userLanguage});
    command.insert(command.end(), {language, "Open", "QUIT"});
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

  AddCatalog("App Resources/de.UTF-8", {{"Open", "Öffnen"}, {"Quit", "Beenden"}}, "big");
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

TEST_F(LocalizedStrings, ComeNeitherFromOutsideTheResourcesNorFromADamagedFile) {
  const std::string path = AddCatalog("Resources/de.UTF-8", {{"Open", "Auf"}, {"Quit", "Ende"}});
  AddCatalog("outside.UTF-8", {{"Open", "stolen"}});
  EXPECT_EQ(Translate("../outside"), "default;default;");
  EXPECT_EQ(Translate("C", "../outside"), "default;default;");

  const std::string whole = ReadFile(path);
  const auto withHugeWordAt = [&](size_t offset) {
    return std::string(whole).replace(offset, 4, "\xFF\xFF\xFF\xFF");
  };
  for (const std::string& damaged : {whole.substr(0, 10), whole.substr(0, whole.size() - 3),
                                     withHugeWordAt(8), withHugeWordAt(16), withHugeWordAt(28)}) {
    WriteFile(path, damaged);
    EXPECT_EQ(Translate("de"), "default;default;");
  }
}

}  // namespace
}  // namespace test
