# The rating page's resources: the arrow bitmaps written by make_arrows.py, compiled by windres
# into one object that every build of the page links.
set(RATINGPANE_RES_DIR ${CMAKE_BINARY_DIR}/panelmods/ratingpane_res)
set(RATINGPANE_RES_OBJECT ${RATINGPANE_RES_DIR}/ratingpane_rc.o)
set(RATINGPANE_RES_SOURCE ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${RATINGPANE_RES_OBJECT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RATINGPANE_RES_DIR}
  COMMAND Python3::Interpreter ${RATINGPANE_RES_SOURCE}/make_arrows.py ${RATINGPANE_RES_DIR}
  COMMAND ${CMAKE_RC_COMPILER} -I ${RATINGPANE_RES_DIR} -i ${RATINGPANE_RES_SOURCE}/ratingpane.rc
          -o ${RATINGPANE_RES_OBJECT}
  DEPENDS ${RATINGPANE_RES_SOURCE}/make_arrows.py ${RATINGPANE_RES_SOURCE}/ratingpane.rc
  VERBATIM)
add_custom_target(ratingpane_resources DEPENDS ${RATINGPANE_RES_OBJECT})

# Links the resources into a build of the page.
function(ratingpane_link_resources target)
  set(object ${CMAKE_BINARY_DIR}/panelmods/ratingpane_res/ratingpane_rc.o)
  add_dependencies(${target} ratingpane_resources)
  target_link_libraries(${target} PRIVATE ${object})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${object})
endfunction()
