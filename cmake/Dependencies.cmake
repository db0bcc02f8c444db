# Third-party code. scripts/packages installs what Debian 12 has; scripts/deps fetches and builds the rest.

function(vantral_dependency name folder_variable)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps ${name}
        OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${folder_variable} ${folder} PARENT_SCOPE)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/deps)

find_package(Threads REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_program(PYTHON python3 REQUIRED)

vantral_dependency(sdl3-${VANTRAL_PROGRAM} SDL3_FOLDER)
set(SDL3_DIR ${SDL3_FOLDER}/lib/cmake/SDL3)
find_package(SDL3 3.2 CONFIG REQUIRED)

find_path(LIBERATION_FOLDER LiberationSans-Regular.ttf REQUIRED
    PATHS /usr/share/fonts/truetype PATH_SUFFIXES liberation2 liberation)

if(VANTRAL_PROGRAM STREQUAL "core")
    # Headers only: the core opens the libraries at run time.
    vantral_dependency(ffmpeg FFMPEG_FOLDER)
    add_library(ffmpeg_headers INTERFACE IMPORTED)
    target_include_directories(ffmpeg_headers INTERFACE ${FFMPEG_FOLDER}/include)

    vantral_dependency(libsmacker SMACKER_FOLDER)
    add_library(smacker INTERFACE IMPORTED)
    target_include_directories(smacker INTERFACE ${SMACKER_FOLDER}/include)
    target_link_libraries(smacker INTERFACE ${SMACKER_FOLDER}/lib/libsmacker.a)

    vantral_dependency(miniaudio MINIAUDIO_FOLDER)
    add_library(miniaudio_header INTERFACE IMPORTED)
    target_include_directories(miniaudio_header INTERFACE ${MINIAUDIO_FOLDER}/include)
else()
    # Linked statically, so that the setup needs nothing but glibc.
    find_library(LZMA_LIBRARY liblzma.a REQUIRED)
    find_library(ZLIB_LIBRARY libz.a REQUIRED)

    find_program(TINYCC i386-tcc REQUIRED)
    find_file(TINYCC_RUNTIME i386-libtcc1.a PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/tcc REQUIRED)
endif()
