// Libraries that the run time does not link to but opens when it first needs them, and the
// functions that it calls in them. The running system may lack a library, or have a version of it
// that lacks a function: either is an ordinary answer, absent, and each caller has a way without.
//
// A library's functions are one table, which names each of them once, with its C type:
//
//   struct TIFFFunctions : LibraryFunctions {
//     using LibraryFunctions::LibraryFunctions;
//     LibraryFunction<tiff*(const char* path, const char* mode)> open{*this, "TIFFOpen"};
//     LibraryFunction<void(tiff* file)> close{*this, "TIFFClose"};
//   };
//
//   constinit RuntimeLibrary<TIFFFunctions> gTIFF("libtiff.so");
//
//   if (const TIFFFunctions* tiff = gTIFF.Complete()) tiff->close(tiff->open(path, "r"));
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/shared_library.h"

namespace vell {

// The base of every table of functions. A table is made once the library has been looked for, and
// its members look themselves up as they are constructed.
class LibraryFunctions {
 public:
  explicit LibraryFunctions(SharedLibrary library) : mLibrary(library) {}
  LibraryFunctions(const LibraryFunctions&) = delete;
  LibraryFunctions& operator=(const LibraryFunctions&) = delete;

  // Whether the library was found, whatever it lacks.
  bool IsPresent() const { return static_cast<bool>(mLibrary); }
  // Whether the library was found with every function of the table.
  bool IsComplete() const { return IsPresent() && mMissing == 0; }

 private:
  template <class Signature>
  friend class LibraryFunction;

  // Null when absent.
  void* Resolve(const char* symbol) {
    void* address = mLibrary.Find(symbol);
    if (!address) ++mMissing;
    return address;
  }

  SharedLibrary mLibrary;
  int mMissing = 0;
};

// One function of a table: it converts to the function's address, null when absent, so it is
// tested and called as a function pointer of exactly its type.
template <class Signature>
class LibraryFunction {
  static_assert(std::is_function_v<Signature>);

 public:
  LibraryFunction(LibraryFunctions& table, const char* symbol)
      : mAddress(reinterpret_cast<Signature*>(table.Resolve(symbol))) {}

  operator Signature*() const { return mAddress; }

 private:
  Signature* mAddress;
};

// A member for a function that a header at hand declares, under the name that the header gives it
// after its macros.
#define VELL_DECLARED_FUNCTION(name) \
  ::vell::LibraryFunction<decltype(::name)> name{*this, VELL_LIBRARY_SPELL(name)};
#define VELL_LIBRARY_SPELL(name) VELL_LIBRARY_SPELL_EXPANDED(name)
#define VELL_LIBRARY_SPELL_EXPANDED(name) #name

// What a search that found nothing means for the needs after it.
enum class Absence {
  kFinal,        // The library is absent for the rest of the process.
  kSearchAgain,  // Only a library that was found is kept: the next need searches again.
};

// Stands for the libraries that the run time links to (SharedLibrary::Linked), in place of names.
struct LinkedLibraries {};
inline constexpr LinkedLibraries kLinkedLibraries;

// The first of the candidates that FindAndLoadSharedLibrary loads, unless it was withheld.
SharedLibrary FindFirstLibrary(std::span<const char* const> candidates);

// From now on the library is absent from this process under that candidate name, and under every
// candidate that begins with it (its versions' file names), whether the system has it or not: for
// tests of what a program does without it. Call it before the library is first needed.
// Thread-safe.
void WithholdLibrary(std::string_view candidate);

// A library and its table, loaded once, when first needed, whichever thread needs it. Meant to be
// a constinit global, which makes the first need the first call of Get or Complete.
template <class Functions, Absence kAbsence = Absence::kFinal>
class RuntimeLibrary {
  static_assert(std::is_base_of_v<LibraryFunctions, Functions>);

 public:
  static constexpr size_t kMaxCandidates = 4;

  // File names tried in order, through the finder of FindAndLoadSharedLibrary.
  template <class... Names>
  constexpr explicit RuntimeLibrary(Names... candidates) : mCandidates{candidates...} {
    static_assert(sizeof...(Names) >= 1 && sizeof...(Names) <= kMaxCandidates);
  }
  constexpr explicit RuntimeLibrary(LinkedLibraries) : mIsLinked(true) {}
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // Every function of the table, each null where absent.
  const Functions& Get() { return mLoaded.load(std::memory_order_acquire) ? *mFunctions : Load(); }

  // Null unless the library and every function of the table are there.
  const Functions* Complete() {
    const Functions& functions = Get();
    return functions.IsComplete() ? &functions : nullptr;
  }

 private:
  // Out of the way of every caller's fast path.
  [[gnu::cold, gnu::noinline]] const Functions& Load() {
    const std::lock_guard lock(mMutex);
    if (mLoaded.load(std::memory_order_relaxed)) return *mFunctions;
    const SharedLibrary library = mIsLinked ? SharedLibrary::Linked() : Search();
    if (!library && kAbsence == Absence::kSearchAgain) return Absent();
    mFunctions.emplace(library);
    mLoaded.store(true, std::memory_order_release);
    return *mFunctions;
  }

  SharedLibrary Search() const {
    size_t count = 0;
    while (count < kMaxCandidates && mCandidates[count]) ++count;
    return FindFirstLibrary(std::span(mCandidates.data(), count));
  }

  static const Functions& Absent() {
    static const Functions sAbsent{SharedLibrary()};
    return sAbsent;
  }

  std::array<const char*, kMaxCandidates> mCandidates = {};
  bool mIsLinked = false;
  std::atomic<bool> mLoaded = false;
  std::mutex mMutex;
  std::optional<Functions> mFunctions;
};

}  // namespace vell
