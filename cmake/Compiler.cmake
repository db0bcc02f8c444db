set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

if(NOT CMAKE_BUILD_TYPE)
    add_compile_options(-O2 -g1)
endif()
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
add_link_options(-Wl,-z,noexecstack)
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

option(VANTRAL_WERROR "Treat warnings as errors" ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${VANTRAL_WERROR})

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
