# A library's headers by their path from the repository's root
# ("engine/engine.h"). Code that links the library sees only the ones listed
# as PUBLIC; the library's own sources, and white-box tests that ask with
# internal_headers(), see every header of its folder. Each view is a folder
# of links in the build tree, so nothing else of the source tree is on the
# include path.
function(library_headers target)
  cmake_parse_arguments(arg "" "" "PUBLIC" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(views "${PROJECT_BINARY_DIR}/headers/${target}")
  file(REMOVE_RECURSE "${views}")
  file(MAKE_DIRECTORY "${views}/public/${folder}" "${views}/all/${folder}")
  file(GLOB headers RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS headers)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${views}/all/${folder}/${header}" SYMBOLIC)
  endforeach()
  foreach(header IN LISTS arg_PUBLIC)
    if(NOT header IN_LIST headers)
      message(FATAL_ERROR "${target}: no header ${folder}/${header}")
    endif()
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${views}/public/${folder}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${views}/public" PRIVATE "${views}/all")
  set_property(TARGET ${target} PROPERTY ALL_HEADERS "${views}/all")
endfunction()

# For a test of a library's inner parts, or a program built from its folder.
function(internal_headers target library)
  get_target_property(all ${library} ALL_HEADERS)
  target_include_directories(${target} PRIVATE "${all}")
endfunction()
