# The layout rules of the source tree, run as a test:
#  - outside src/app/ and the ui/ folders no file includes a Qt header (the
#    computing core is plain C++ and the command-line program links no Qt);
#  - the folders stand on floors, each including only its own and lower ones:
#      common <- calendar <- chart <- records <- the method folders <- app, cli
#    folders on one floor (the methods; app and cli) never include each other;
#  - a core file never includes a ui/ header; a ui/ file includes ui/ headers
#    only of its own folder, common/ui and chart/ui (the frame, app/, may
#    include every ui/ folder below it).
# Usage: cmake -DSOURCE_DIR=<src> -P CheckLayout.cmake
set(floor_common 0)
set(floor_calendar 1)
set(floor_chart 2)
set(floor_records 3)
foreach(method bazi ziwei starfate liuyao qimen jinkoujue liuren)
  set(floor_${method} 4)
endforeach()
set(floor_app 5)
set(floor_cli 5)

file(GLOB_RECURSE files LIST_DIRECTORIES false ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  if(NOT DEFINED floor_${folder})
    string(APPEND faults "${rel}: folder '${folder}' has no floor in CheckLayout.cmake\n")
    continue()
  endif()
  set(ui FALSE)
  if(rel MATCHES "(^|/)ui/")
    set(ui TRUE)
  endif()
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(NOT folder STREQUAL "app" AND NOT ui
       AND line MATCHES "[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/[^>\"]*)[>\"]")
      string(APPEND faults "${rel}: Qt outside a ui/ folder: ${line}\n")
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z]+)/(ui/)?")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    set(target_ui "${CMAKE_MATCH_2}")
    if(NOT DEFINED floor_${target})
      continue()  # a system or library header
    endif()
    if(target STREQUAL "app" AND NOT folder STREQUAL "app")
      string(APPEND faults "${rel}: includes the application folder: ${line}\n")
    elseif(floor_${target} GREATER floor_${folder})
      string(APPEND faults "${rel}: includes a higher floor (${target} above ${folder}): ${line}\n")
    elseif(floor_${target} EQUAL floor_${folder} AND NOT target STREQUAL folder)
      string(APPEND faults "${rel}: includes a folder on its own floor (${target}): ${line}\n")
    elseif(target_ui AND NOT folder STREQUAL "app")
      if(NOT ui)
        string(APPEND faults "${rel}: a core file includes a ui/ header: ${line}\n")
      elseif(NOT target STREQUAL folder AND NOT target STREQUAL "common"
             AND NOT target STREQUAL "chart")
        string(APPEND faults "${rel}: includes the ui/ of another folder (${target}/ui): ${line}\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "layout rules broken:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "layout rules hold for ${count} files")
