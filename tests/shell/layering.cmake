# cmake -DSRC=<src folder> -P layering.cmake
# The layers: shell -> features -> app -> platform. The build already refuses
# an include of a library a folder does not link; this catches what the build
# cannot see: a link that should not be there, an include that climbs out of
# its folder ("../") or names an absolute path, and another folder's
# *Internal.h. The folders are read from the tree: every folder but shell,
# app and platform is a feature, a new one as well.
cmake_minimum_required(VERSION 3.25)
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "No folder ${SRC}")
endif()

file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
set(folders "")
foreach(entry ${entries})
  if(IS_DIRECTORY "${SRC}/${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()

# A folder may include its own headers and those of folders below it;
# features may use one another (the build decides which, by the links).
function(layer_of folder out)
  if(folder STREQUAL "platform")
    set(${out} 0 PARENT_SCOPE)
  elseif(folder STREQUAL "app")
    set(${out} 1 PARENT_SCOPE)
  elseif(folder STREQUAL "shell")
    set(${out} 3 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

set(include_line "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
set(faults "")
foreach(folder ${folders})
  layer_of(${folder} own_layer)
  file(GLOB_RECURSE sources
    "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.hpp" "${SRC}/${folder}/*.cpp"
    "${SRC}/${folder}/*.cc" "${SRC}/${folder}/*.in")
  foreach(source ${sources})
    file(RELATIVE_PATH rel "${SRC}" "${source}")
    file(STRINGS "${source}" lines REGEX "${include_line}")
    foreach(line ${lines})
      string(REGEX MATCH "${include_line}" unused "${line}")
      set(included "${CMAKE_MATCH_2}")
      set(why "")
      if(included MATCHES "(^|/)\\.\\.(/|$)")
        set(why "climbs out of its folder")
      elseif(included MATCHES "^(/|[A-Za-z]:)")
        set(why "names an absolute path")
      elseif(included MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST folders)
        set(target "${CMAKE_MATCH_1}")
        layer_of(${target} target_layer)
        if(NOT target STREQUAL folder)
          if(included MATCHES "Internal\\.h$")
            set(why "is internal to ${target}/")
          elseif(target_layer GREATER own_layer)
            set(why "runs against the layers")
          endif()
        endif()
      endif()
      if(why)
        list(APPEND faults "${rel} includes ${included}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the layers:\n  ${text}")
endif()
list(JOIN folders ", " text)
message(STATUS "Layers hold over ${text}: shell -> features -> app -> platform")
