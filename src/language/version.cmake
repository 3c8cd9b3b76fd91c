# The executable's version entry, generated from the project version: the
# minor number on two digits and the patch on four ("1.09.0004" for 1.9.4),
# which the about box shows as V1.904.
function(quillon_zero_padded out number width)
  set(text "${number}")
  string(LENGTH "${text}" length)
  while(length LESS width)
    string(PREPEND text "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

quillon_zero_padded(quillon_minor "${Quillon_VERSION_MINOR}" 2)
quillon_zero_padded(quillon_patch "${Quillon_VERSION_PATCH}" 4)
set(QUILLON_FILE_VERSION "${Quillon_VERSION_MAJOR}.${quillon_minor}.${quillon_patch}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionEntry.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/language/VersionEntry.cpp @ONLY)
target_sources(squillon PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/language/VersionEntry.cpp)
