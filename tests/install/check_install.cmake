file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(app org.example.puckrush)
foreach(f
    bin/puckrush
    share/applications/${app}.desktop
    share/metainfo/${app}.metainfo.xml
    share/icons/hicolor/scalable/apps/${app}.svg
    "share/puckrush/sounds/dodge.wav"
    "share/puckrush/sounds/Get Ready to Rumble.wav")
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
file(GLOB cues "${PREFIX}/share/puckrush/sounds/*.wav")
list(LENGTH cues count)
if(NOT count EQUAL 42)
  message(FATAL_ERROR "expected 42 cue files installed, found ${count}")
endif()

# Each validator runs when it is installed: the name of the tool, then its
# arguments before the file it checks.
function(validate tool file)
  find_program(validator_${tool} ${tool})
  if(NOT validator_${tool})
    message(STATUS "${tool} not installed: skipped")
    return()
  endif()
  execute_process(COMMAND ${validator_${tool}} ${ARGN} ${PREFIX}/${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tool} failed on ${file}")
  endif()
endfunction()

validate(desktop-file-validate share/applications/${app}.desktop)
validate(appstreamcli share/metainfo/${app}.metainfo.xml validate --no-net)
