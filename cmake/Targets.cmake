# The few kinds of target that Vantral has. In all of them LAYERS are our own libraries, LIBRARIES are
# anybody else's, and SOURCES defaults to every source file in and below the current folder.

include(GoogleTest)

set(VANTRAL_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
option(VANTRAL_FUZZ "Instrument the sanitized libraries for libFuzzer, which takes Clang" OFF)
if(VANTRAL_FUZZ)
    # The assertions see an index leave a span even where ASan knows nothing of the memory.
    list(APPEND VANTRAL_SANITIZERS -fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS -w)
endif()
set(VANTRAL_RUN32 ${PROJECT_SOURCE_DIR}/scripts/run32)

macro(vantral_parse_target_arguments options)
    cmake_parse_arguments(ARG "${options}" "KERNEL" "SOURCES;EXCLUDE;LAYERS;LIBRARIES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.c *.S)
    endif()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER ARG_SOURCES EXCLUDE REGEX ${pattern})
    endforeach()
endmacro()

# vantral_library(NAME [SOURCES ...] [EXCLUDE regex...] [LAYERS ...] [LIBRARIES ...])
# Also declares NAME_sanitized, which is built only for the tests that ask for it.
function(vantral_library name)
    vantral_parse_target_arguments("" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES} CMakeLists.txt)
    target_link_libraries(${name} PUBLIC ${ARG_LAYERS} ${ARG_LIBRARIES})

    set(twin ${name}_sanitized)
    list(TRANSFORM ARG_LAYERS APPEND _sanitized)
    add_library(${twin} STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES} CMakeLists.txt)
    target_link_libraries(${twin} PUBLIC ${ARG_LAYERS} ${ARG_LIBRARIES})
    target_include_directories(${twin} PUBLIC $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${twin} PUBLIC $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_compile_options(${twin} PUBLIC -O1 ${VANTRAL_SANITIZERS} -Wno-maybe-uninitialized)
    target_link_options(${twin} PUBLIC ${VANTRAL_SANITIZERS})
    set_target_properties(${twin} PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
    set_target_properties(${name} ${twin} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# vantral_add_sources(TARGET FILE...) adds files, typically generated ones, to a target and to its twin.
function(vantral_add_sources target)
    # One owner for the rules that make them, so that the two never run them at once.
    string(MD5 id "${ARGN}")
    add_custom_target(${target}_${id} DEPENDS ${ARGN})
    foreach(each ${target} ${target}_sanitized)
        if(TARGET ${each})
            target_sources(${each} PRIVATE ${ARGN})
            add_dependencies(${each} ${target}_${id})
        endif()
    endforeach()
    add_dependencies(generated ${target}_${id})
endfunction()
add_custom_target(generated)

# vantral_embed(TARGET NAME FILE) puts a file's bytes into the program. `#include "embedded/NAME.h"` declares
# `std::string_view embedded::NAME()`; a zero byte follows the view.
function(vantral_embed target name file)
    cmake_path(ABSOLUTE_PATH file)
    set(stem ${PROJECT_BINARY_DIR}/generated/embedded/${name})
    if(NOT TARGET embedded_${name})
        configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.h.in ${stem}.h @ONLY)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.S.in ${stem}.S @ONLY)
        set_source_files_properties(${stem}.S PROPERTIES OBJECT_DEPENDS ${file})
        add_library(embedded_${name} STATIC ${stem}.S)
    endif()
    foreach(each ${target} ${target}_sanitized)
        if(TARGET ${each})
            target_link_libraries(${each} PRIVATE embedded_${name})
        endif()
    endforeach()
endfunction()

# vantral_program(NAME FOLDER ...) is one of the two programs, staged into build/dist/FOLDER.
function(vantral_program name folder)
    vantral_parse_target_arguments("" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LAYERS} ${ARG_LIBRARIES})
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTRAL_DIST_DIR}/${folder})
    add_dependencies(dist ${name})
endfunction()
add_custom_target(dist)

# vantral_stage(TARGET FILE PATH [FILE PATH]...) copies each FILE to build/dist/PATH.
function(vantral_stage target)
    while(ARGN)
        list(POP_FRONT ARGN file path)
        add_custom_command(OUTPUT ${VANTRAL_DIST_DIR}/${path} DEPENDS ${file} COMMENT "Staging ${path}"
            COMMAND ${CMAKE_COMMAND} -E copy ${file} ${VANTRAL_DIST_DIR}/${path})
        list(APPEND copies ${VANTRAL_DIST_DIR}/${path})
    endwhile()
    add_custom_target(${target} ALL DEPENDS ${copies})
    add_dependencies(dist ${target})
endfunction()

# vantral_test(NAME [SANITIZED] [KERNEL gtest-filter] ...) is a GoogleTest program. Each of its tests runs in
# a process of its own as NAME.Suite.Test. SANITIZED runs them under ASan and UBSan; the tests that KERNEL
# selects also run on a real Linux kernel.
function(vantral_test name)
    vantral_parse_target_arguments(SANITIZED ${ARGN})
    list(APPEND ARG_LAYERS test_support)
    if(ARG_SANITIZED)
        list(TRANSFORM ARG_LAYERS APPEND _sanitized)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -O1)
    target_link_libraries(${name} PRIVATE ${ARG_LAYERS} ${ARG_LIBRARIES} GTest::gmock_main)
    gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
    if(ARG_KERNEL)
        add_test(NAME ${name}.OnARealKernel
            COMMAND ${VANTRAL_RUN32} --kernel $<TARGET_FILE:${name}> --gtest_filter=${ARG_KERNEL})
        set_tests_properties(${name}.OnARealKernel PROPERTIES TIMEOUT 600)
    endif()
endfunction()

# vantral_bench(NAME SOURCES ...) is a program of comparisons (bench/support/comparison.h) for `make bench`.
function(vantral_bench name)
    vantral_parse_target_arguments("" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LAYERS} ${ARG_LIBRARIES} bench_support)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()

# vantral_fuzzer(NAME ...) is the libFuzzer program of NAME_fuzzer.cpp, for `make fuzz`. The ordinary trees
# only compile it, so that it keeps up with the code.
function(vantral_fuzzer name)
    set(target ${name}_fuzzer)
    vantral_parse_target_arguments("" SOURCES ${target}.cpp ${ARGN})
    list(APPEND ARG_LAYERS fuzz_support)
    if(VANTRAL_FUZZ)
        list(TRANSFORM ARG_LAYERS APPEND _sanitized)
        add_executable(${target} ${ARG_SOURCES})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
    else()
        add_library(${target} OBJECT ${ARG_SOURCES})
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LAYERS} ${ARG_LIBRARIES})
endfunction()

# Adds those of the given folders (patterns are allowed) that have a CMakeLists.txt.
function(vantral_add_folders)
    list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
    foreach(pattern IN LISTS patterns)
        file(GLOB lists CONFIGURE_DEPENDS ${pattern})
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()
