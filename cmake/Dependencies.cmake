find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(Gtk REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0 x11)
pkg_check_modules(Icu REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(Yajl REQUIRED IMPORTED_TARGET yajl)
pkg_check_modules(Unwind REQUIRED IMPORTED_TARGET libunwind)
# Only libsoup 2.4's headers, for the layout of its message: the library opens libsoup itself.
pkg_check_modules(Soup2 REQUIRED libsoup-2.4)

# Relocating the whole of the shared Crypto++ costs every application 2.7 MB at start-up, while its
# archive adds only the algorithms in use. A system that updates Crypto++ by itself turns this off.
option(VELL_STATIC_CRYPTOPP "Link Crypto++ into the library" ON)
if(VELL_STATIC_CRYPTOPP)
  cmake_path(REPLACE_EXTENSION CryptoPP_LINK_LIBRARIES .a OUTPUT_VARIABLE archive)
  set_target_properties(PkgConfig::CryptoPP PROPERTIES INTERFACE_LINK_LIBRARIES ${archive})
endif()

# Every shared library that an application loads is one more place for the dynamic linker to try in
# each of the thousands of symbol look-ups that GTK's start-up makes. yajl is small enough to carry.
option(VELL_STATIC_YAJL "Link yajl into the library" ON)
if(VELL_STATIC_YAJL)
  cmake_path(REPLACE_FILENAME Yajl_LINK_LIBRARIES libyajl_s.a OUTPUT_VARIABLE archive)
  set_target_properties(PkgConfig::Yajl PROPERTIES INTERFACE_LINK_LIBRARIES ${archive})
endif()

# For the stand-in, which turns lambdas into code addresses. A compiled application has no libffi
# of its own, so the stand-in carries it: among the program's own libraries it came before GTK's
# and the C library in every symbol look-up of start-up, where GObject's need of it puts it after
# them.
pkg_check_modules(Ffi REQUIRED IMPORTED_TARGET libffi)
option(VELL_STATIC_FFI "Link libffi into the stand-in" ON)
if(VELL_STATIC_FFI)
  cmake_path(REPLACE_FILENAME Ffi_LINK_LIBRARIES libffi_pic.a OUTPUT_VARIABLE archive)
  # GObject keeps to the libffi that it links to.
  set_target_properties(PkgConfig::Ffi PROPERTIES INTERFACE_LINK_LIBRARIES ${archive}
    INTERFACE_LINK_OPTIONS LINKER:--exclude-libs,libffi_pic.a)
endif()
