# One warning set for the whole project; the build is kept free of warnings.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)
option(WK_WERROR "Treat warnings as errors" ON)
if(WK_WERROR)
  add_compile_options(-Werror)
endif()
