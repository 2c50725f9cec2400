# C# build helpers for any folder: compile an assembly with mcs, embed files into a static library.
#
# shell_csharp_assembly(<target> OUTPUT <file.dll> SOURCES <.cs ...>
#                       [REFERENCES <assembly target or .dll path> ...] [SYSTEM <System.Core ...>]
#                       [DEFINES <symbol> ...] [UNSAFE])
#   Builds <file.dll> and <file.dll>.mdb; the custom target <target> stands for it and carries the
#   path in its CSHARP_ASSEMBLY property. A reference to another assembly target (defined earlier)
#   rebuilds this one when that changes. UNSAFE allows unsafe code (pointer reads of native memory).
#
# shell_embed_files(<library> ENTRIES <symbol>=<file> ... [DEPENDS <targets that make the files>])
#   A static library holding each file's bytes between the symbols <symbol> and <symbol>_end:
#   extern "C" const unsigned char <symbol>[], <symbol>_end[];
#
# shell_binding_tables(<prefix> NAME <table name> TABLES <.bindings ...>)
#   Runs tools/bindgen over the tables whose C++ headers exist and whose libraries are targets
#   (others are skipped with a status message, so the build never breaks on a subsystem that is not
#   there yet). Sets in the caller: <prefix>_CS (generated C#), <prefix>_GLUE (generated C++),
#   <prefix>_LIBRARIES (the tables' link libraries) and <prefix>_TABLES (the tables used).

find_program(SHELL_MCS mcs REQUIRED)
find_program(SHELL_MONO mono REQUIRED)

function(shell_csharp_assembly target)
  cmake_parse_arguments(ARG "UNSAFE" "OUTPUT" "SOURCES;REFERENCES;SYSTEM;DEFINES" ${ARGN})
  if(NOT ARG_OUTPUT OR NOT ARG_SOURCES)
    message(FATAL_ERROR "shell_csharp_assembly(${target}): OUTPUT and SOURCES are required")
  endif()
  # -pathmap keeps machine paths out of the debug info: traces show ./hotscript/Program.cs:12
  set(flags -nologo -target:library -optimize+ -debug -pathmap:${CMAKE_SOURCE_DIR}=.)
  if(WERROR)
    list(APPEND flags -warnaserror+)
  endif()
  if(ARG_UNSAFE)
    list(APPEND flags -unsafe)
  endif()
  foreach(define ${ARG_DEFINES})
    list(APPEND flags -define:${define})
  endforeach()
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
    COMMAND ${SHELL_MCS} ${flags} ${references} -out:${ARG_OUTPUT} ${ARG_SOURCES}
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

function(shell_binding_tables prefix)
  cmake_parse_arguments(ARG "" "NAME" "TABLES" ${ARGN})
  set(used)
  set(libraries)
  foreach(table ${ARG_TABLES})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} includes REGEX "^[ \t]*include[ \t]")
    file(STRINGS ${table} links REGEX "^[ \t]*link[ \t]")
    set(missing)
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*include[ \t]+([^ \t#]+).*$" "\\1" header "${line}")
      if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${header})
        list(APPEND missing ${header})
      endif()
    endforeach()
    set(table_libraries)
    foreach(line ${links})
      string(REGEX REPLACE "^[ \t]*link[ \t]+([^ \t#]+).*$" "\\1" library "${line}")
      if(TARGET ${library})
        list(APPEND table_libraries ${library})
      else()
        list(APPEND missing ${library})
      endif()
    endforeach()
    if(missing)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${table})
      message(STATUS "${ARG_NAME}: skipping ${shown} until ${missing} exist")
    else()
      list(APPEND used ${table})
      list(APPEND libraries ${table_libraries})
    endif()
  endforeach()
  set(cs ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cs)
  set(glue ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp)
  set(relative)
  foreach(table ${used})
    file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${table})
    list(APPEND relative ${shown})
  endforeach()
  add_custom_command(OUTPUT ${cs} ${glue}
    COMMAND bindgen --name ${ARG_NAME} --cs ${cs} --cpp ${glue} ${relative}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS bindgen ${used}
    COMMENT "Generating binding table ${ARG_NAME}"
    VERBATIM)
  set(${prefix}_CS ${cs} PARENT_SCOPE)
  set(${prefix}_GLUE ${glue} PARENT_SCOPE)
  set(${prefix}_LIBRARIES ${libraries} PARENT_SCOPE)
  set(${prefix}_TABLES ${used} PARENT_SCOPE)
endfunction()
