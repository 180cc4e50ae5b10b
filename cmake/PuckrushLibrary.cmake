# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder of src/ is a library of its own, and what links it sees its
# headers and no others. The headers are included as "folder/file.h"; rather
# than src/ as an include folder (which would let any file include anything),
# each library gets an include folder of its own in the build tree holding
# links to its own headers alone, under their paths in src/. So an include of
# a folder the library does not link, which the layer table in docs/design.md
# forbids, fails the build.
#
# puckrush_library(TARGET [INTERFACE] SOURCES files... [HIDDEN headers...])
#   SOURCES  the library's files; its headers among them are what it offers
#   HIDDEN   headers its own files include and nobody else may
# The links are made when CMake configures, afresh each time.
function(puckrush_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "" "SOURCES;HIDDEN")
  if(arg_INTERFACE)
    add_library(${target} INTERFACE ${arg_SOURCES})
    set(scope INTERFACE)
  else()
    add_library(${target} STATIC ${arg_SOURCES} ${arg_HIDDEN})
    set(scope PUBLIC)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root} ${root}.hidden)
  foreach(kind SOURCES HIDDEN)
    set(place ${root})
    if(kind STREQUAL HIDDEN)
      set(place ${root}.hidden)
    endif()
    foreach(file ${arg_${kind}})
      if(file MATCHES "\\.h$")
        file(MAKE_DIRECTORY ${place}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${place}/${folder}/${file} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
  if(arg_HIDDEN)
    target_include_directories(${target} PRIVATE ${root}.hidden)
  endif()
endfunction()
