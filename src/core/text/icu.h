// The ICU functions that the library calls. ICU is loaded when one of them is first called, not
// with the library: relocating it would cost every program 1.6 MB and a few hundred symbol
// look-ups at start-up, and a window that never compares, converts or formats text needs none of
// it.
//
// Include this header where ICU's own would do. Inside namespace vell each name below stands for
// the ICU function of that name, so `ucol_open(...)` reads as ICU documents it and may be passed on
// as a function pointer. A call of an ICU function missing from these lists does not link.
#pragma once

#include <unicode/ubrk.h>
#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucol.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/unum.h>
#include <unicode/usearch.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstddef>

#include "base/runtime_library.h"

// clang-format off
// Those in libicuuc.
#define VELL_ICU_COMMON_FUNCTIONS(X)                                                          \
  X(u_errorName) X(u_isUWhiteSpace) X(u_strcasecmp) X(u_strcmp) X(u_strFoldCase)              \
  X(u_strFromUTF32) X(u_strFromUTF8) X(u_strToLower) X(u_strToTitle) X(u_strToUpper)          \
  X(u_strToUTF8)                                                                              \
  X(ubrk_clone) X(ubrk_close) X(ubrk_current) X(ubrk_following) X(ubrk_next) X(ubrk_open)     \
  X(ubrk_setText)                                                                             \
  X(ucnv_close) X(ucnv_fromUChars) X(ucnv_getStandardName) X(ucnv_open)                       \
  X(ucnv_setFromUCallBack) X(ucnv_setToUCallBack) X(ucnv_toUChars)                            \
  X(UCNV_FROM_U_CALLBACK_STOP) X(UCNV_TO_U_CALLBACK_STOP)                                     \
  X(uloc_getDefault) X(uloc_getName)                                                          \
  X(unorm2_getNFCInstance) X(unorm2_normalize) X(unorm2_quickCheck)

// Those in libicui18n.
#define VELL_ICU_INTERNATIONAL_FUNCTIONS(X)                                                   \
  X(ucal_add) X(ucal_close) X(ucal_get) X(ucal_getCanonicalTimeZoneID)                        \
  X(ucal_getDefaultTimeZone) X(ucal_getFieldDifference) X(ucal_getMillis) X(ucal_getNow)      \
  X(ucal_open) X(ucal_set) X(ucal_setDateTime) X(ucal_setMillis)                              \
  X(ucol_close) X(ucol_equal) X(ucol_getLocaleByType) X(ucol_open) X(ucol_setAttribute)       \
  X(ucol_setStrength) X(ucol_strcoll)                                                         \
  X(udat_applyPattern) X(udat_close) X(udat_format) X(udat_open) X(udat_parse)                \
  X(udat_setLenient) X(udat_toPattern)                                                        \
  X(unum_close) X(unum_formatDecimal) X(unum_formatDouble) X(unum_formatInt64)                \
  X(unum_getSymbol) X(unum_open)                                                              \
  X(unum_parseDecimal) X(unum_parseDouble) X(unum_parseInt64) X(unum_setAttribute)            \
  X(usearch_close) X(usearch_following) X(usearch_getMatchedLength) X(usearch_openFromCollator)
// clang-format on

namespace vell {

// Each library by the name that linking to it would have recorded, so the same file is found.
struct IcuCommonFunctions : LibraryFunctions {
  static constexpr char kFileName[] = "libicuuc.so." U_ICU_VERSION_SHORT;
  using LibraryFunctions::LibraryFunctions;
  VELL_ICU_COMMON_FUNCTIONS(VELL_DECLARED_FUNCTION)
};

struct IcuInternationalFunctions : LibraryFunctions {
  static constexpr char kFileName[] = "libicui18n.so." U_ICU_VERSION_SHORT;
  using LibraryFunctions::LibraryFunctions;
  VELL_ICU_INTERNATIONAL_FUNCTIONS(VELL_DECLARED_FUNCTION)
};

extern RuntimeLibrary<IcuCommonFunctions> gIcuCommon;
extern RuntimeLibrary<IcuInternationalFunctions> gIcuInternational;

// Ends the process with a message: it cannot go on without ICU, as it could not have started had
// the library been linked to ICU.
[[noreturn]] void StopWithoutIcu(const char* missing);

template <size_t kLength>
struct IcuName {
  constexpr IcuName(const char (&name)[kLength]) { std::copy_n(name, kLength, text); }
  char text[kLength];
};

// Stands for one ICU function: it converts to the function's address, loading its library first
// if need be. Never null.
template <class Function, auto& kLibrary, auto kMember, IcuName kName>
struct LazyIcuFunction {
  operator Function*() const {
    Function* const address = kLibrary.Get().*kMember;
    if (!address) Stop();
    return address;
  }

  [[noreturn, gnu::cold, gnu::noinline]] static void Stop() {
    const auto& functions = kLibrary.Get();
    StopWithoutIcu(functions.IsPresent() ? kName.text : functions.kFileName);
  }
};

// ICU's headers rename each function after its version (`ucol_open` is `ucol_open_72`), so the
// name is spelt after that expansion.
#define VELL_ICU_FUNCTION(library, table, name)                             \
  inline constexpr LazyIcuFunction<decltype(::name), library, &table::name, \
                                   VELL_LIBRARY_SPELL(name)>                \
      name{};
#define VELL_ICU_COMMON(name) VELL_ICU_FUNCTION(gIcuCommon, IcuCommonFunctions, name)
#define VELL_ICU_INTERNATIONAL(name) \
  VELL_ICU_FUNCTION(gIcuInternational, IcuInternationalFunctions, name)

VELL_ICU_COMMON_FUNCTIONS(VELL_ICU_COMMON)
VELL_ICU_INTERNATIONAL_FUNCTIONS(VELL_ICU_INTERNATIONAL)

#undef VELL_ICU_FUNCTION
#undef VELL_ICU_COMMON
#undef VELL_ICU_INTERNATIONAL

}  // namespace vell
