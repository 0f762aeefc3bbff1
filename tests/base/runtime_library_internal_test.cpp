#include <dlfcn.h>

#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

#include "base/runtime_library.h"
#include "core/text/icu.h"
#include "graphics/picture/tiff_library.h"
#include "tests/support/runtime.h"
#include "ui/gtk/optional_functions.h"

namespace test {
namespace {

using namespace vell;

// It has one function of each table below, and lacks the others.
constexpr char kPartialLibrary[] = VELL_PARTIAL_LIBRARY;

template <class... Functions>
std::vector<bool> Found(const Functions&... functions) {
  return {static_cast<bool>(functions)...};
}

TEST(RuntimeLibrary, GivesEachTableWhatALibraryHasAndNothingElse) {
  RuntimeLibrary<TIFFFunctions> tiffLibrary(kPartialLibrary);
  const TIFFFunctions& tiff = tiffLibrary.Get();
  EXPECT_THAT(Found(tiff.open, tiff.close, tiff.readDirectory, tiff.getField, tiff.readImage),
              ElementsAre(false, false, true, false, false));
  EXPECT_EQ(tiff.readDirectory(nullptr), 1);

  RuntimeLibrary<IcuCommonFunctions> icuCommonLibrary(kPartialLibrary);
  const IcuCommonFunctions& icuCommon = icuCommonLibrary.Get();
  EXPECT_THAT(Found(icuCommon.u_errorName, icuCommon.ubrk_open, icuCommon.u_strToUTF8),
              ElementsAre(true, false, false));
  EXPECT_STREQ(icuCommon.u_errorName(U_ZERO_ERROR), "partial");

  RuntimeLibrary<IcuInternationalFunctions> icuInternationalLibrary(kPartialLibrary);
  const IcuInternationalFunctions& icuInternational = icuInternationalLibrary.Get();
  EXPECT_THAT(Found(icuInternational.ucal_getNow, icuInternational.ucal_open),
              ElementsAre(true, false));
  EXPECT_EQ(icuInternational.ucal_getNow(), 1234.5);

  RuntimeLibrary<GtkFunctions> gtkLibrary(kPartialLibrary);
  const GtkFunctions& gtk = gtkLibrary.Get();
  EXPECT_THAT(
      Found(gtk.gtk_entry_set_attributes, gtk.gtk_popover_new, gtk.gtk_popover_popdown,
            gtk.gtk_popover_popup, gtk.gtk_popover_set_pointing_to, gtk.gtk_popover_set_position,
            gtk.gtk_widget_get_scale_factor, gtk.g_log_set_writer_func),
      ElementsAre(false, false, false, false, false, false, true, false));
  EXPECT_EQ(gtk.gtk_widget_get_scale_factor(nullptr), 3);

  RuntimeLibrary<GdkFunctions> gdkLibrary(kPartialLibrary);
  const GdkFunctions& gdk = gdkLibrary.Get();
  EXPECT_THAT(Found(gdk.gdk_display_get_monitor, gdk.gdk_monitor_get_scale_factor,
                    gdk.gdk_screen_get_monitor_scale_factor),
              ElementsAre(false, false, true));
  EXPECT_EQ(gdk.gdk_screen_get_monitor_scale_factor(nullptr, 6), 7);

  RuntimeLibrary<CairoFunctions> cairoLibrary(kPartialLibrary);
  EXPECT_FALSE(cairoLibrary.Get().cairo_recording_surface_create);

  const std::vector<const LibraryFunctions*> tables = {&tiff, &icuCommon, &icuInternational,
                                                       &gtk,  &gdk,       &cairoLibrary.Get()};
  for (const LibraryFunctions* table : tables) {
    EXPECT_TRUE(table->IsPresent());
    EXPECT_FALSE(table->IsComplete());
  }
  EXPECT_EQ(tiffLibrary.Complete(), nullptr);
  EXPECT_EQ(gtkLibrary.Complete(), nullptr);
}

TEST(RuntimeLibrary, FindsEveryFunctionOfTheRunTimesTablesWhereTheirLibrariesAre) {
  EXPECT_NE(gIcuCommon.Complete(), nullptr);
  EXPECT_NE(gIcuInternational.Complete(), nullptr);
  EXPECT_NE(gOptionalGtk.Complete(), nullptr);
  EXPECT_NE(gOptionalGdk.Complete(), nullptr);
  EXPECT_NE(gOptionalCairo.Complete(), nullptr);
  // An emulated program cannot load from the linker's cache of the machine that it runs on.
  const bool hasTIFF = dlopen("libtiff.so", RTLD_LAZY) != nullptr;
  RuntimeLibrary<TIFFFunctions> tiff("libno-such-tiff.so", "libtiff.so");
  EXPECT_EQ(tiff.Complete() != nullptr, hasTIFF);
}

TEST(RuntimeLibrary, AnswersAbsentForAMissingOrWithheldLibrary) {
  RuntimeLibrary<TIFFFunctions> missing("libno-such-library.so", "/no/such/libtiff.so");
  WithholdLibrary(kPartialLibrary);
  RuntimeLibrary<GtkFunctions> withheld(kPartialLibrary);
  for (const LibraryFunctions* table : {static_cast<const LibraryFunctions*>(&missing.Get()),
                                        static_cast<const LibraryFunctions*>(&withheld.Get())}) {
    EXPECT_FALSE(table->IsPresent());
    EXPECT_FALSE(table->IsComplete());
  }
  EXPECT_FALSE(missing.Get().open);
  EXPECT_FALSE(withheld.Get().gtk_widget_get_scale_factor);
  EXPECT_EQ(missing.Complete(), nullptr);
}

TEST(RuntimeLibrary, SearchesAgainAfterAnAbsenceOnlyWhenAskedTo) {
  const std::string late = TemporaryPath("late.so");
  const std::string lateAgain = TemporaryPath("late-again.so");
  RuntimeLibrary<TIFFFunctions> once(late.c_str());
  RuntimeLibrary<TIFFFunctions, Absence::kSearchAgain> again(lateAgain.c_str());
  EXPECT_FALSE(once.Get().IsPresent());
  EXPECT_FALSE(again.Get().IsPresent());

  std::filesystem::copy_file(kPartialLibrary, late);
  std::filesystem::copy_file(kPartialLibrary, lateAgain);
  EXPECT_FALSE(once.Get().IsPresent());
  EXPECT_TRUE(again.Get().IsPresent());
  EXPECT_EQ(&again.Get(), &again.Get());
  EXPECT_EQ(again.Get().readDirectory(nullptr), 1);
}

TEST(RuntimeLibrary, ThreadsThatNeedItAtOnceShareOneTable) {
  RuntimeLibrary<TIFFFunctions> library(kPartialLibrary);
  std::vector<const TIFFFunctions*> seen(8);
  std::latch start(static_cast<ptrdiff_t>(seen.size()));
  {
    std::vector<std::jthread> threads;
    for (const TIFFFunctions*& table : seen) {
      threads.emplace_back([&library, &start, slot = &table] {
        start.arrive_and_wait();
        *slot = &library.Get();
      });
    }
  }
  for (const TIFFFunctions* table : seen) {
    EXPECT_EQ(table, &library.Get());
    EXPECT_EQ(table->readDirectory(nullptr), 1);
  }
}

}  // namespace
}  // namespace test
