# Refuses an #include that climbs out of its folder ("../console/colours.hpp"):
# a room may include only what its include directory holds, and a path with
# ".." reaches past that to any room of the tree. Run as
#   cmake -DSOURCE_DIR=<src> -P include_paths.cmake
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.h)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND found "  ${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that climb out of their room:\n${found}")
endif()
