# One warning set for the whole project; the build is kept free of warnings.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 at -O3 reports -Wrestrict on std::string concatenation that cannot overlap (GCC bug
# 105329); the warning has no true positives in this code base, so it is off for GCC.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict)
endif()
option(WK_WERROR "Treat warnings as errors" ON)
if(WK_WERROR)
  add_compile_options(-Werror)
endif()
