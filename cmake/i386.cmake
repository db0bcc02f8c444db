# The toolchain of the core: the machine's own GCC, making 32-bit code.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/run32)

# SSE arithmetic, because the game leaves the x87 in single precision. 64-bit offsets, or readdir fails;
# 64-bit times, or stat fails on a file dated after 2038.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64 -fno-pie")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
set(CMAKE_ASM_FLAGS_INIT "-m32")

# A position-independent program could be loaded into the game's address range.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-no-pie")
