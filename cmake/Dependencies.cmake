find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(Gtk REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0 x11)
pkg_check_modules(Icu REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(Yajl REQUIRED IMPORTED_TARGET yajl)
pkg_check_modules(Unwind REQUIRED IMPORTED_TARGET libunwind)

# For the stand-in, which turns lambdas into code addresses.
pkg_check_modules(Ffi REQUIRED IMPORTED_TARGET libffi)
