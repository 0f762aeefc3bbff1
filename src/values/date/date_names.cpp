#include "values/date/date_names.h"

#include <array>
#include <mutex>
#include <string>

#include "base/child_process.h"

namespace vell {
namespace {

constexpr std::array<std::string_view, 7> kEnglishDays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr size_t kEnglishAbbreviationLength = 3;

// The first line that "date" prints; empty when it fails, whatever it has to say about that.
std::string AskDateProgram(const std::string& arguments) {
  const ChildResult result = RunShellCommand(
      {"/bin/sh", "-c", "date " + arguments + " 2>/dev/null"}, ChildOutput::kCapture);
  if (result.exitStatus != 0) return {};
  return result.output.substr(0, result.output.find_first_of("\r\n"));
}

// The two forms of one day's or month's name.
class CachedName {
 public:
  // `sampleDate` has this name, which `conversion` prints in the wanted length.
  std::string_view Get(NameLength length, const std::string& sampleDate, char conversion,
                       std::string_view english) {
    Form& form = length == NameLength::kFull ? mFull : mAbbreviated;
    std::call_once(form.asked,
                   [&] { form.text = AskDateProgram("-d\"" + sampleDate + "\" +%" + conversion); });
    if (!form.text.empty()) return form.text;
    return length == NameLength::kFull ? english : english.substr(0, kEnglishAbbreviationLength);
  }

 private:
  struct Form {
    std::once_flag asked;
    std::string text;
  };

  Form mFull;
  Form mAbbreviated;
};

}  // namespace

std::string_view LocaleDayName(int64_t dayOfWeek, NameLength length) {
  static auto& names = *new std::array<CachedName, kEnglishDays.size()>;
  const auto index = static_cast<size_t>(dayOfWeek);
  if (index >= names.size()) return {};
  // 1995 began on a Sunday.
  return names[index].Get(length, "1995-01-" + std::to_string(dayOfWeek + 1),
                          length == NameLength::kFull ? 'A' : 'a', kEnglishDays[index]);
}

std::string_view LocaleMonthName(int64_t month, NameLength length) {
  static auto& names = *new std::array<CachedName, kEnglishMonths.size()>;
  const size_t index = static_cast<size_t>(month) - 1;
  if (index >= names.size()) return {};
  return names[index].Get(length, "2005-" + std::to_string(month) + "-01",
                          length == NameLength::kFull ? 'B' : 'b', kEnglishMonths[index]);
}

char LocaleDateSeparator() {
  static const char sSeparator = AskDateProgram("+%x").find('.') == std::string::npos ? '/' : '.';
  return sSeparator;
}

}  // namespace vell
