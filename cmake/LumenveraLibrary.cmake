# lv_logic_library(NAME DEPS...)
#   A static library of the plain (window-free) sources of the current folder: *.cpp at its top level.
#   Only Qt Core is linked unless a dependency brings more.
function(lv_logic_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # a folder whose logic has not been written yet still gives a (header-only) target
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE Qt6::Core ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARGN})
endfunction()

# Window sources of every folder (<folder>/widgets/*.cpp) are gathered into one library, lv_gui,
# in shell/CMakeLists.txt, since they make up one window.
