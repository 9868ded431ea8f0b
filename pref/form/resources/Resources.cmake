# The table's resources: the pictures written by make_pictures.py, compiled by windres into one
# object that the module and the tests link.
set(PREF_RES_DIR ${CMAKE_BINARY_DIR}/pref/form_res)
set(PREF_RES_OBJECT ${PREF_RES_DIR}/pref_rc.o)
set(PREF_RES_SOURCE ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${PREF_RES_OBJECT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PREF_RES_DIR}
  COMMAND Python3::Interpreter ${PREF_RES_SOURCE}/make_pictures.py ${PREF_RES_DIR}
  COMMAND ${CMAKE_RC_COMPILER} -I ${PREF_RES_DIR} -i ${PREF_RES_SOURCE}/pref.rc -o ${PREF_RES_OBJECT}
  DEPENDS ${PREF_RES_SOURCE}/make_pictures.py ${PREF_RES_SOURCE}/pref.rc
  VERBATIM)
add_custom_target(pref_resources DEPENDS ${PREF_RES_OBJECT})

# Links the table's resources into a program or module.
function(pref_link_resources target)
  set(object ${CMAKE_BINARY_DIR}/pref/form_res/pref_rc.o)
  add_dependencies(${target} pref_resources)
  target_link_libraries(${target} PRIVATE ${object})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${object})
endfunction()
