# The module's layers. Each folder of libWk is an object library `wk_<folder>` that sees, through
# an include root of its own (build/layers/<folder>/), only the platform layers, its own folder and
# the folders it depends on (directly or not). A source that includes a header of a folder above
# it does not compile: the header is not there. libWk.so is made of every layer's objects.
#
#   wk_layer(engine DEPENDS components module)
#
# Dependencies must be declared before their users (the order of the calls is the layering).

set(WK_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# An include root holding links to the given folders of the source tree.
function(wk_include_root name)
  set(root ${WK_LAYER_ROOTS}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

function(wk_layer name)
  cmake_parse_arguments(L "" "" "DEPENDS" ${ARGN})
  set(closure ${name})
  foreach(dep ${L_DEPENDS})
    get_property(known GLOBAL PROPERTY WK_LAYER_${dep} SET)
    if(NOT known)
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not declared before it")
    endif()
    get_property(sub GLOBAL PROPERTY WK_LAYER_${dep})
    list(APPEND closure ${sub})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY WK_LAYER_${name} ${closure})
  set_property(GLOBAL APPEND PROPERTY WK_LAYERS ${name})
  wk_include_root(${name} ${closure})

  add_library(wk_${name} OBJECT)
  target_include_directories(wk_${name} PRIVATE ${WK_LAYER_ROOTS}/${name})
  target_link_libraries(wk_${name} PUBLIC hdcore platcad platgrid platui platwin)
  # The module must unload when the host closes it; GCC's "unique" symbols (statics of inline
  # functions) would pin it in memory for the whole process.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(wk_${name} PRIVATE -fno-gnu-unique)
  endif()
  add_subdirectory(${name})
endfunction()

# The include root of a layer, for the tests of its folder: wk_layer_root(<var> <layer>).
function(wk_layer_root var name)
  set(${var} ${WK_LAYER_ROOTS}/${name} PARENT_SCOPE)
endfunction()
