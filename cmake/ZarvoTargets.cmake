# zarvo_module(<target> FOLDER <sub-folder of the program folder> SOURCES ... [DEF file] [LIBS ...])
# A module DLL named exactly <target>.dll (no "lib" prefix) placed in its folder of the program folder.
function(zarvo_module target)
  cmake_parse_arguments(M "" "FOLDER;DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${M_SOURCES} ${M_DEF})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${ZARVO_BIN_DIR}/${M_FOLDER}
    LIBRARY_OUTPUT_DIRECTORY ${ZARVO_BIN_DIR}/${M_FOLDER})
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  if(M_DEF)
    # The .def file gives the exports their exact undecorated names.
    target_link_options(${target} PRIVATE -Wl,--kill-at)
  endif()
endfunction()

# zarvo_generated_resources(<name> SCRIPT <python script> RC <resource script>)
# Pictures written by the script into a build folder, compiled by windres into one object,
# <name>_resources; zarvo_link_resources(<target> <name>) links it into a program or module.
function(zarvo_generated_resources name)
  cmake_parse_arguments(R "" "SCRIPT;RC" "" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/resources/${name})
  set(object ${dir}/${name}_rc.o)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Python3::Interpreter ${R_SCRIPT} ${dir}
    COMMAND ${CMAKE_RC_COMPILER} -I ${dir} -i ${R_RC} -o ${object}
    DEPENDS ${R_SCRIPT} ${R_RC}
    VERBATIM)
  add_custom_target(${name}_resources DEPENDS ${object})
endfunction()

function(zarvo_link_resources target name)
  set(object ${CMAKE_BINARY_DIR}/resources/${name}/${name}_rc.o)
  add_dependencies(${target} ${name}_resources)
  target_link_libraries(${target} PRIVATE ${object})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${object})
endfunction()

# zarvo_reuse_precompiled_headers(<owner> <folder> ...)
# Every program, module and library made in the folders (and their sub-folders) compiles on the
# owner's precompiled header: the system's and the standard library's headers took most of each
# file's compile time.
function(zarvo_reuse_precompiled_headers owner)
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT target STREQUAL owner AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        target_precompile_headers(${target} REUSE_FROM ${owner})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(subdirs)
      zarvo_reuse_precompiled_headers(${owner} ${subdirs})
    endif()
  endforeach()
endfunction()
