# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time and writes the desktop entry whose Exec names the
# installed game and whose Path, the folder a launcher starts it in, is the
# game's data folder: its `sounds` folder is then the first the game looks its
# cues up in, whatever lies in the player's home. The prefix is only known
# then: `cmake --install --prefix` and the package choose it after the build
# was configured.
# Given: PUCKRUSH_DESKTOP_IN (the template), PUCKRUSH_DESKTOP_DIR,
# PUCKRUSH_GAMEDIR and PUCKRUSH_DATADIR (all under the prefix).

# The game's path as one argument of an Exec key: plain when it needs no
# quoting, else double-quoted with the desktop entry's escapes.
function(puckrush_exec_argument path out)
  if(path MATCHES "^[A-Za-z0-9/._+,=@-]+$")
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\" quoted "${path}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\1" quoted "${quoted}")
  # Then the escapes of any string value: a backslash is written twice, % as %%.
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

cmake_path(ABSOLUTE_PATH PUCKRUSH_GAMEDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE gamedir)
puckrush_exec_argument("${gamedir}/puckrush" PUCKRUSH_EXEC)
# Path is a plain string value: only a backslash needs its escape.
cmake_path(ABSOLUTE_PATH PUCKRUSH_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE datadir)
string(REPLACE "\\" "\\\\" PUCKRUSH_PATH "${datadir}")
get_filename_component(name "${PUCKRUSH_DESKTOP_IN}" NAME_WLE)
cmake_path(ABSOLUTE_PATH PUCKRUSH_DESKTOP_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE dir)
set(entry "$ENV{DESTDIR}${dir}/${name}")
message(STATUS "Installing: ${entry}")
configure_file("${PUCKRUSH_DESKTOP_IN}" "${entry}" @ONLY)
file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
