# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the game with each bad --size: exit status 2, one line on standard
# error, nothing on standard output, and no window (the run ends at once: a
# window would keep it going until the time-out).
set(bad "--size" "--size=" "--size 0" "--size 99" "--size 125" "--size 350" "--size -100"
        "--size abc" "--size 1e2" "--size 200 --size 150x")
foreach(arguments IN LISTS bad)
  separate_arguments(argv UNIX_COMMAND "${arguments}")
  execute_process(COMMAND "${GAME}" ${argv}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 10)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT status EQUAL 2 OR NOT lines EQUAL 1 OR NOT err MATCHES "\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "puckrush ${arguments}: status ${status}, ${lines} lines on stderr "
                        "[${err}], stdout [${out}]")
  endif()
endforeach()
