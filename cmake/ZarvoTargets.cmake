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
