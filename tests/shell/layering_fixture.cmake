# cmake -DCHECK=<layering.cmake> -DWORK=<scratch folder> -DTREE=good|bad -P layering_fixture.cmake
# Runs the layering check on small generated trees: the good tree must pass;
# each bad tree (the good one plus one wrong include) must fail and name the
# wrong include.
cmake_minimum_required(VERSION 3.25)

# A tree that keeps every rule, in each spelling the check must accept.
set(good
  "platform/Host.h|#include <QString>\n#include \"Files.h\"\n"
  "platform/Files.h|#pragma once\n"
  "app/State.h|#include \"platform/Host.h\"\n"
  "app/State.cpp|#include \"State.h\"\n#include <app/State.h>\n"
  "documents/Documents.h|#include \"app/State.h\"\n"
  "documents/DocumentsInternal.h|#include \"documents/Documents.h\"\n"
  "documents/Documents.cpp|#include \"DocumentsInternal.h\"\n#include <platform/Files.h>\n"
  "tools/Find.h|#include \"documents/Documents.h\"\n#include <QtCore/QString>\n"
  "shell/Main.h|#include \"tools/Find.h\"\n"
  "shell/Main.cpp|#include <shell/Main.h>\n#include \"app/State.h\"\n"
  "shell/bake/main.cpp|#include \"platform/Host.h\"\n"
  # A folder the check has never heard of is a feature.
  "spelling/Spell.h|#include \"documents/Documents.h\"\n")

# Each: the file added to the good tree | its text | what the check must report.
set(bad
  "app/Wrong.cpp|#include <shell/Main.h>\n|app/Wrong.cpp includes shell/Main.h: runs against"
  "documents/Wrong.cpp|#include \"shell/Main.h\"\n|documents/Wrong.cpp includes shell/Main.h: runs against"
  "platform/Wrong.h|#include \"app/State.h\"\n|platform/Wrong.h includes app/State.h: runs against"
  "app/Wrong.h|#include \"tools/Find.h\"\n|app/Wrong.h includes tools/Find.h: runs against"
  "app/deep/Wrong.cpp|  #  include   \"documents/Documents.h\"\n|app/deep/Wrong.cpp includes documents/Documents.h: runs against"
  "tools/Wrong.cpp|#include \"../documents/Documents.h\"\n|tools/Wrong.cpp includes ../documents/Documents.h: climbs out"
  "tools/Wrong.h|#include <documents/../shell/Main.h>\n|tools/Wrong.h includes documents/../shell/Main.h: climbs out"
  "tools/Wrong.cc|#include \"/src/shell/Main.h\"\n|tools/Wrong.cc includes /src/shell/Main.h: names an absolute path"
  "tools/Other.cpp|#include \"documents/DocumentsInternal.h\"\n|tools/Other.cpp includes documents/DocumentsInternal.h: is internal"
  "shell/Wrong.cpp|#include <documents/DocumentsInternal.h>\n|shell/Wrong.cpp includes documents/DocumentsInternal.h: is internal"
  "spelling/Wrong.h|#include \"shell/Main.h\"\n|spelling/Wrong.h includes shell/Main.h: runs against"
  "app/Spell.h|#include \"spelling/Spell.h\"\n|app/Spell.h includes spelling/Spell.h: runs against"
  "language/Entry.cpp.in|#include \"shell/Main.h\"\n|language/Entry.cpp.in includes shell/Main.h: runs against")

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(entry ${ARGN})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 path)
    list(GET fields 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
endfunction()

function(run_check root result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

if(TREE STREQUAL "good")
  write_tree("${WORK}/good/src" ${good})
  run_check("${WORK}/good/src" result output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused a tree that keeps the layers:\n${output}")
  endif()
  message(STATUS "The good tree passes")
elseif(TREE STREQUAL "bad")
  set(missed "")
  set(index 0)
  foreach(case ${bad})
    math(EXPR index "${index} + 1")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 path)
    list(GET fields 1 text)
    list(GET fields 2 expected)
    set(root "${WORK}/bad${index}/src")
    write_tree("${root}" ${good} "${path}|${text}")
    run_check("${root}" result output)
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
      list(APPEND missed "${path}: expected \"${expected}\", got (exit ${result}):\n${output}")
    endif()
  endforeach()
  if(missed)
    list(JOIN missed "\n" text)
    message(FATAL_ERROR "The check let wrong includes pass:\n${text}")
  endif()
  message(STATUS "The check refused all ${index} bad trees")
else()
  message(FATAL_ERROR "TREE must be good or bad")
endif()
