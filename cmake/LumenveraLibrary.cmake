# Every library publishes its own headers and nothing else: the headers of its folder are
# linked into an include folder of the library's own, under their path in the tree, so
# that a file includes "engine/bible.h" only when its target links lv_engine, and an
# include against the layers fails to build.

# lv_publish_headers(TARGET SCOPE FOLDER...): the *.h of each FOLDER (relative to the
# source root) become "<FOLDER>/<name>.h" for TARGET and, with PUBLIC or INTERFACE, for
# whatever links it.
function(lv_publish_headers target scope)
  set(_inc ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${_inc})  # no stale link of a header that has gone
  foreach(_folder ${ARGN})
    file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_folder}/*.h)
    file(MAKE_DIRECTORY ${_inc}/${_folder})
    foreach(_h ${_headers})
      get_filename_component(_name ${_h} NAME)
      file(CREATE_LINK ${_h} ${_inc}/${_folder}/${_name} SYMBOLIC)
    endforeach()
  endforeach()
  file(MAKE_DIRECTORY ${_inc})
  target_include_directories(${target} ${scope} ${_inc})
endfunction()

# lv_library(NAME [WIDGETS] [FOLDER folder] [DEPS libs...])
#   A static library of the sources (*.cpp, *.h, *.qrc) at the top level of FOLDER
#   (relative to the current source folder; the folder itself when not given). It links
#   Qt Core, and Qt Widgets with WIDGETS, and the libraries DEPS publicly. A folder with
#   no sources yet still gives a (header-free) target, so that linking it by name works.
function(lv_library name)
  cmake_parse_arguments(LV "WIDGETS" "FOLDER" "DEPS" ${ARGN})
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(LV_FOLDER)
    set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${LV_FOLDER})
  endif()
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
  file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h ${_dir}/*.qrc)
  set(_qt Qt6::Core)
  if(LV_WIDGETS)
    set(_qt Qt6::Core Qt6::Gui Qt6::Widgets)
  endif()
  if(NOT _src)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${_qt} ${LV_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC ${_qt} ${LV_DEPS})
  lv_publish_headers(${name} PUBLIC ${_rel})
endfunction()
