# Run at every build (cmake -P): writes OUT with the project version and, in a
# git checkout, the commit description. The file is only rewritten when the
# text changes, so an unchanged checkout rebuilds nothing.
#   -DVERSION=0.1.0 -DSOURCE_DIR=... -DOUT=.../BuildVersion.hpp
set(described "")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_PROGRAM}" -C "${SOURCE_DIR}" describe --always --dirty
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(described "")
  endif()
endif()
set(full "${VERSION}")
if(described)
  set(full "${VERSION} (git ${described})")
endif()
set(text "#pragma once\n// Written by cmake/BuildVersion.cmake at build time.\n#define HEARTHLINE_VERSION \"${full}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
