# Checks that the rules and the managers hold no text markup: how a text looks (colour, size,
# sprites, indents) is the screens' choice, so a string literal under src/model or src/managers
# that opens a tag fails with its file and line. Comments and log lines (which the console
# strips of markup) may hold it.
# Run as: cmake -DSRC=<repo>/src -P cmake/CheckMarkup.cmake
#
cmake_policy(SET CMP0057 NEW)

# Files that still hold markup until their texts move to the screens; the list only shrinks.
set(AD_MARKUP_ALLOWED
    model/ActInfo.h model/DisplayRecords.h model/EqpAttr.cpp model/ModAttr.cpp model/Offer.cpp
    model/Texts.cpp)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckMarkup: SRC must name the src folder (got '${SRC}')")
endif()

set(tag "<(color=|sprite=|size=|#[0-9A-Fa-f]|/color>|/size>|indent=|/indent>|line-height=|/line-height>|style=|/style>|b>|/b>)")
set(bad 0)
set(checked 0)
foreach(folder model managers)
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(rel IN LISTS files)
    if(rel IN_LIST AD_MARKUP_ALLOWED)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    # Only the lines with a tag (a line read whole may hold ';', which CMake splits on).
    file(STRINGS ${SRC}/${rel} lines REGEX "${tag}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*//" OR line MATCHES "log::(Info|Warn|Error)")
        continue()
      endif()
      string(REGEX REPLACE "[ \t]//.*$" "" code "${line}")
      if(code MATCHES "\"[^\"]*${tag}")
        string(STRIP "${line}" shown)
        message(SEND_ERROR "src/${rel}: text markup in the rules or a manager: ${shown}")
        math(EXPR bad "${bad} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad GREATER 0)
  message(FATAL_ERROR "${bad} line(s) of text markup under src/model or src/managers: "
                      "hand the screens plain values and let them pick the look")
endif()
message(STATUS "no text markup in ${checked} files of the rules and the managers")
