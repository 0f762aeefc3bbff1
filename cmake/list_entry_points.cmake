# Usage: cmake -DHEADERS=include/vell -DOUTPUT=entry_points.h -P list_entry_points.cmake
#
# Writes a header that includes every public header and lists every entry point declared in them,
# in the order of the files: VELL_METHOD(Name) for one whose first parameter is its object, `self`,
# and VELL_FUNCTION(Name) for the others. A declaration begins a line with VELL_API and names its
# function before the first parenthesis.
file(GLOB headers RELATIVE ${HEADERS} ${HEADERS}/*.h)
list(SORT headers)

set(includes "")
set(entries "")
foreach(header ${headers})
  string(APPEND includes "#include \"vell/${header}\"\n")
  file(STRINGS ${HEADERS}/${header} declarations REGEX "^VELL_API ")
  foreach(declaration ${declarations})
    if(NOT declaration MATCHES "^VELL_API [^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(")
      message(FATAL_ERROR "${header}: cannot read the name in: ${declaration}")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(declaration MATCHES "\\(RuntimeObject\\* self[,)]")
      string(APPEND entries "  VELL_METHOD(${name}) \\\n")
    else()
      string(APPEND entries "  VELL_FUNCTION(${name}) \\\n")
    endif()
  endforeach()
endforeach()

set(text "// Made by the build from the public headers.\n#pragma once\n\n${includes}\n")
string(APPEND text "#define VELL_EACH_ENTRY_POINT \\\n${entries}\n")
file(WRITE ${OUTPUT} "${text}")
