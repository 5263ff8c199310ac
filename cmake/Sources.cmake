# The game's source lists, shared by the main build (the top-level CMakeLists.txt) and the fuzz
# build (fuzz/CMakeLists.txt), so that both compile the same files:
#   PELLIX_ENGINE_SOURCES  src/platform, without the sources of the other platform
#   PELLIX_GAME_SOURCES    the game's folders and GameModule.cpp
# A browser build (emscripten) leaves out the desktop's SDL frontend, SQLite store and OpenSSL
# crypto; every other build leaves out the browser-only sources, WebXxx.cpp and XxxWeb.cpp (the
# localStorage store itself is portable).
set(PELLIX_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH PELLIX_SOURCE_ROOT)
string(REGEX REPLACE "/$" "" PELLIX_SOURCE_ROOT "${PELLIX_SOURCE_ROOT}")

set(PELLIX_WEB_ONLY_SOURCES "/(Web[A-Za-z]*|[A-Za-z]*Web)\\.cpp$")
set(PELLIX_DESKTOP_ONLY_SOURCES "/(SdlFrontend|SqlitePrefStore|Crypto)\\.cpp$")
if(EMSCRIPTEN)
  set(PELLIX_OTHER_PLATFORM_SOURCES "${PELLIX_DESKTOP_ONLY_SOURCES}")
else()
  set(PELLIX_OTHER_PLATFORM_SOURCES "${PELLIX_WEB_ONLY_SOURCES}")
endif()

file(GLOB_RECURSE PELLIX_ENGINE_SOURCES CONFIGURE_DEPENDS ${PELLIX_SOURCE_ROOT}/src/platform/*.cpp)

set(PELLIX_GAME_DIRS run bridge platforms levels character content store economy app ads analytics ui tutorial bot scenes)
set(PELLIX_GAME_SOURCES)
foreach(dir ${PELLIX_GAME_DIRS})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${PELLIX_SOURCE_ROOT}/src/${dir}/*.cpp)
  list(APPEND PELLIX_GAME_SOURCES ${_src})
endforeach()
list(APPEND PELLIX_GAME_SOURCES ${PELLIX_SOURCE_ROOT}/src/GameModule.cpp)

# One filter for both lists.
list(FILTER PELLIX_ENGINE_SOURCES EXCLUDE REGEX "${PELLIX_OTHER_PLATFORM_SOURCES}")
list(FILTER PELLIX_GAME_SOURCES EXCLUDE REGEX "${PELLIX_OTHER_PLATFORM_SOURCES}")
