# C# build helpers for any folder: compile an assembly with mcs, embed files into a static library.
#
# shell_csharp_assembly(<target> OUTPUT <file.dll> SOURCES <.cs ...>
#                       [REFERENCES <assembly target or .dll path> ...] [SYSTEM <System.Core ...>])
#   Builds <file.dll> and <file.dll>.mdb; the custom target <target> stands for it and carries the
#   path in its CSHARP_ASSEMBLY property. A reference to another assembly target (defined earlier)
#   rebuilds this one when that changes.
#
# shell_embed_files(<library> ENTRIES <symbol>=<file> ... [DEPENDS <targets that make the files>])
#   A static library holding each file's bytes between the symbols <symbol> and <symbol>_end:
#   extern "C" const unsigned char <symbol>[], <symbol>_end[];

find_program(SHELL_MCS mcs REQUIRED)
find_program(SHELL_MONO mono REQUIRED)

set(SHELL_MCS_FLAGS -nologo -target:library -optimize+ -debug -pathmap:${CMAKE_SOURCE_DIR}=.)
if(WERROR)
  list(APPEND SHELL_MCS_FLAGS -warnaserror+)
endif()

function(shell_csharp_assembly target)
  cmake_parse_arguments(ARG "" "OUTPUT" "SOURCES;REFERENCES;SYSTEM" ${ARGN})
  if(NOT ARG_OUTPUT OR NOT ARG_SOURCES)
    message(FATAL_ERROR "shell_csharp_assembly(${target}): OUTPUT and SOURCES are required")
  endif()
  set(references)
  set(depends)
  foreach(ref ${ARG_REFERENCES})
    if(TARGET ${ref})
      get_target_property(path ${ref} CSHARP_ASSEMBLY)
      if(NOT path)
        message(FATAL_ERROR "shell_csharp_assembly(${target}): ${ref} is not a C# assembly target")
      endif()
      list(APPEND references -r:${path})
      list(APPEND depends ${ref} ${path})
    else()
      list(APPEND references -r:${ref})
      list(APPEND depends ${ref})
    endif()
  endforeach()
  foreach(sys ${ARG_SYSTEM})
    list(APPEND references -r:${sys}.dll)
  endforeach()
  add_custom_command(OUTPUT ${ARG_OUTPUT} ${ARG_OUTPUT}.mdb
    COMMAND ${SHELL_MCS} ${SHELL_MCS_FLAGS} ${references} -out:${ARG_OUTPUT} ${ARG_SOURCES}
    DEPENDS ${ARG_SOURCES} ${depends}
    COMMENT "Compiling C# assembly ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
  set_target_properties(${target} PROPERTIES CSHARP_ASSEMBLY ${ARG_OUTPUT})
endfunction()

function(shell_embed_files library)
  cmake_parse_arguments(ARG "" "" "ENTRIES;DEPENDS" ${ARGN})
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${library}_embedded.S)
  set(content "    .section .rodata\n")
  set(files)
  foreach(entry ${ARG_ENTRIES})
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} symbol)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 file)
    string(APPEND content "    .global ${symbol}, ${symbol}_end\n    .balign 16\n"
           "${symbol}: .incbin \"${file}\"\n${symbol}_end:\n")
    list(APPEND files ${file})
  endforeach()
  string(APPEND content "    .section .note.GNU-stack,\"\",@progbits\n")
  file(GENERATE OUTPUT ${asm} CONTENT "${content}")
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS "${files}" GENERATED TRUE)
  add_library(${library} STATIC ${asm})
  if(ARG_DEPENDS)
    add_dependencies(${library} ${ARG_DEPENDS})
  endif()
endfunction()
