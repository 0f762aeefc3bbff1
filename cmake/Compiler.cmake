set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include(CheckPIESupported)
check_pie_supported()

find_program(CCACHE ccache)
if(CCACHE)
  # With relative paths every checkout shares the cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(
  -Wall -Wextra -Werror
  -Wno-missing-field-initializers  # Tables name only the fields that they need.
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-invalid-offsetof>  # Records derive from the object header.
  -ffp-contract=off                # The same roundings on both processors.
  -fno-omit-frame-pointer
  -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A record's constructor and destructor run inside an object whose header is already, and still,
  # in use.
  add_compile_options(-fno-lifetime-dse -Wno-psabi)
endif()

if(VELL_SANITIZERS)
  add_compile_options(-fsanitize=${VELL_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VELL_SANITIZERS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Both compare C++ type records, which the library hides and C callers do not have.
    add_compile_options(-fno-sanitize=function,vptr)
  endif()
endif()
