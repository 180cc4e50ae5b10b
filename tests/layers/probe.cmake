# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles one file (syntax only: nothing is written) with the include folders
# a library's files see, and tells whether it compiled:
#   cmake -DCXX=... -DINCLUDES=dir|dir|... -DSOURCE=file.cpp -P probe.cmake
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags -std=c++20 -fPIC -fsyntax-only)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
execute_process(COMMAND ${CXX} ${flags} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(result EQUAL 0)
  message("compiled")
else()
  message(FATAL_ERROR "did not compile")
endif()
