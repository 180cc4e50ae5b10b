# SPDX-License-Identifier: GPL-3.0-or-later
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(app org.example.puckrush)
set(expected
    games/puckrush
    bin/puckrush-trace
    share/applications/${app}.desktop
    share/metainfo/${app}.metainfo.xml
    share/mime/packages/${app}.xml
    share/icons/hicolor/scalable/apps/${app}.svg
    share/man/man6/puckrush.6.gz
    share/man/man1/puckrush-trace.1.gz
    "share/games/puckrush/sounds/dodge.wav"
    "share/games/puckrush/sounds/Get Ready to Rumble.wav")
# The windows' translations, English's plural forms among them.
foreach(language en de fr es it)
  list(APPEND expected share/games/puckrush/translations/puckrush_${language}.qm)
endforeach()
foreach(language de fr es it)
  list(APPEND expected share/man/${language}/man6/puckrush.6.gz)
endforeach()
set(icon_sizes 16 22 24 32 48 64 128 256)
foreach(size ${icon_sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
file(GLOB cues "${PREFIX}/share/games/puckrush/sounds/*.wav")
list(LENGTH cues count)
if(NOT count EQUAL 42)
  message(FATAL_ERROR "expected 42 cue files installed, found ${count}")
endif()

# The desktop entry starts the game of this installation, not of another.
file(STRINGS ${PREFIX}/share/applications/${app}.desktop exec REGEX "^Exec=")
# A replay file opened from a file manager comes as its one argument (%f).
if(NOT exec STREQUAL "Exec=${PREFIX}/games/puckrush %f")
  message(FATAL_ERROR "the desktop entry says ${exec}, not Exec=${PREFIX}/games/puckrush %f")
endif()
# Started from the menu, the game runs in its data folder, so its own cues are
# the ones it finds first; a player's sounds folder in the home is not read.
function(check_path_key)
  file(STRINGS "${PREFIX}/share/applications/${app}.desktop" path REGEX "^Path=")
  if(NOT path STREQUAL "Path=${PREFIX}/share/games/puckrush")
    message(FATAL_ERROR "the desktop entry says ${path}, not Path=${PREFIX}/share/games/puckrush")
  endif()
  if(NOT EXISTS "${PREFIX}/share/games/puckrush/sounds/dodge.wav")
    message(FATAL_ERROR "the entry's Path holds no sounds folder")
  endif()
endfunction()
check_path_key()
execute_process(COMMAND ${PREFIX}/games/puckrush --version
  OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "puckrush ${VERSION}")
  message(FATAL_ERROR "the installed game answers --version with ${rc}: ${version}")
endif()

# The version of debian/changelog is the newest release of the AppStream file.
file(STRINGS ${PREFIX}/share/metainfo/${app}.metainfo.xml release REGEX "<release " LIMIT_COUNT 1)
if(NOT release MATCHES "<release version=\"${VERSION}\" date=\"[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\"")
  message(FATAL_ERROR "the metainfo's newest release is not ${VERSION}: ${release}")
endif()

# The entry and the metadata speak the four languages, as the replay file's
# type does; the entry opens replay files, the metadata says so.
file(READ ${PREFIX}/share/applications/${app}.desktop entry)
file(READ ${PREFIX}/share/metainfo/${app}.metainfo.xml metainfo)
file(READ ${PREFIX}/share/mime/packages/${app}.xml mime)
set(replay_type application/x-puckrush-replay)
if(NOT entry MATCHES "\nMimeType=${replay_type};\n" OR
   NOT metainfo MATCHES "<mediatype>${replay_type}</mediatype>" OR
   NOT mime MATCHES "<mime-type type=\"${replay_type}\">")
  message(FATAL_ERROR "the entry, the metadata or the MIME type lacks ${replay_type}")
endif()
foreach(language de fr es it)
  foreach(key GenericName Comment Keywords)
    if(NOT entry MATCHES "\n${key}\\[${language}\\]=[^\n]")
      message(FATAL_ERROR "the desktop entry has no ${key}[${language}]")
    endif()
  endforeach()
  foreach(element summary p)
    if(NOT metainfo MATCHES "<${element} xml:lang=\"${language}\">")
      message(FATAL_ERROR "the metainfo has no ${element} in ${language}")
    endif()
  endforeach()
  if(NOT mime MATCHES "<comment xml:lang=\"${language}\">")
    message(FATAL_ERROR "the MIME type has no comment in ${language}")
  endif()
endforeach()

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

# A prefix with a blank: the entry's Exec quotes the path, and stays valid.
set(PREFIX "${PREFIX} with a blank")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install to a prefix with a blank failed")
endif()
file(STRINGS "${PREFIX}/share/applications/${app}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/games/puckrush\" %f")
  message(FATAL_ERROR "the desktop entry says ${exec}, not Exec=\"${PREFIX}/games/puckrush\" %f")
endif()
check_path_key()
validate(desktop-file-validate share/applications/${app}.desktop)
file(REMOVE_RECURSE "${PREFIX}")
