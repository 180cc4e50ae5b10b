# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the trace tool on INPUT and compares its output with EXPECTED.
execute_process(COMMAND ${TRACE} INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "puckrush-trace failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${ACTUAL} "${out}")
  message(FATAL_ERROR "trace differs from ${EXPECTED}; actual output in ${ACTUAL}")
endif()
