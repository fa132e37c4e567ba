# Copies the hand-written content into the build's content folder, all but art/: its SVGs reach the
# build only as the PNGs the art step makes.
#   cmake -DSRC=<source content> -DDST=<build content> -P CopyContent.cmake
file(GLOB children RELATIVE ${SRC} ${SRC}/*)
foreach(child ${children})
  if(NOT child STREQUAL "art")
    file(COPY ${SRC}/${child} DESTINATION ${DST})
  endif()
endforeach()
