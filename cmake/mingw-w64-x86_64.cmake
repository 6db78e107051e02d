# CMake toolchain for 64-bit Windows with Debian's mingw-w64 (posix threads, which Qt needs).
# The dependency set's prefix (scripts/windows-sdk) is found through CMAKE_PREFIX_PATH, or
# through KOLMIRA_WINDOWS_PREFIX in the environment, which also reaches try_compile projects.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(KOLMIRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOLMIRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOLMIRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOLMIRA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KOLMIRA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KOLMIRA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KOLMIRA_MINGW_TRIPLE})
if(DEFINED ENV{KOLMIRA_WINDOWS_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{KOLMIRA_WINDOWS_PREFIX}")
endif()
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
# Build tools come from the build machine; libraries, headers and packages never do.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
