# The web build's libraries and link settings (included from the top CMakeLists.txt when the
# toolchain is emscripten). See scripts/build-web.

# -O2: clang 14 crashes on one file above -Os (pinned below) and -O3 gains nothing measurable;
# -O2 starts the game about a third faster than -Os for 45 KB more of gzip download.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Exceptions are part of the engine's error handling (configuration errors, script errors).
# No -mtail-call: Safari before 18.2 has no wasm tail calls, and clang 14 miscompiles with it at
# -Os (routines then resume each other directly, see CoroutineCompat.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# nlohmann/json and stb are header-only Debian packages; the host's /usr/include cannot be on the
# wasm include path (its C library headers would shadow emscripten's), so only their folders are
# linked into the build tree.
set(_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_web_include})
foreach(_lib nlohmann stb)
  if(NOT EXISTS /usr/include/${_lib})
    message(FATAL_ERROR "/usr/include/${_lib} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${_web_include}/${_lib})
    file(CREATE_LINK /usr/include/${_lib} ${_web_include}/${_lib} SYMBOLIC)
  endif()
endforeach()
add_library(pellix_web_headers INTERFACE)
target_include_directories(pellix_web_headers SYSTEM INTERFACE ${_web_include})

set(PELLIX_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
# The page ships the fonts cut down to the glyphs of the game's texts (web/tools/subset-fonts.py,
# with Debian's fonttools); the build fails when a text needs a glyph the fonts lack. They are
# preloaded at the paths of the full fonts, which the game reads on the desktop.
set(PELLIX_WEB_LOCALE ${CMAKE_SOURCE_DIR}/assets/Configs/LocaleConfig.json)
set(PELLIX_WEB_SUBSET_DIR ${CMAKE_BINARY_DIR}/web-fonts)
set(PELLIX_WEB_FONTS ${PELLIX_WEB_SUBSET_DIR}/DejaVuSans.ttf ${PELLIX_WEB_SUBSET_DIR}/DejaVuSans-Bold.ttf)
add_custom_command(
  OUTPUT ${PELLIX_WEB_FONTS}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/tools/subset-fonts.py ${PELLIX_WEB_LOCALE} ${PELLIX_WEB_SUBSET_DIR}
          ${PELLIX_WEB_FONT_DIR}/DejaVuSans.ttf ${PELLIX_WEB_FONT_DIR}/DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/subset-fonts.py ${PELLIX_WEB_LOCALE}
          ${PELLIX_WEB_FONT_DIR}/DejaVuSans.ttf ${PELLIX_WEB_FONT_DIR}/DejaVuSans-Bold.ttf
  COMMENT "Cutting the interface fonts down to the glyphs of the game's texts"
  VERBATIM)
add_custom_target(pellix_web_fonts DEPENDS ${PELLIX_WEB_FONTS})
set(PELLIX_WEB_CRYPTO ${CMAKE_SOURCE_DIR}/web/crypto/pellix-crypto.js) # loaded by the page before the module

# The page's module: the game, its assets and fonts in one preloaded data file (at the paths the
# native build reads them from), GL ES 3.0 on WebGL 2, OpenAL on Web Audio.
function(pellix_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The page makes the WebGL context while the code and data download (index.html), and the
    # game takes it over: making one costs a software renderer a fifth of a second.
    -sGL_PREINITIALIZED_CONTEXT=1
    -lopenal
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[ccall]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_pellix_stats,_pellix_widget]
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PELLIX_WEB_SUBSET_DIR}/DejaVuSans.ttf@${PELLIX_WEB_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${PELLIX_WEB_SUBSET_DIR}/DejaVuSans-Bold.ttf@${PELLIX_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
  add_dependencies(${target} pellix_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PELLIX_WEB_FONTS})
endfunction()

# clang 14 crashes splitting one coroutine of the task runner above -Os; that file stays at -Os
# whatever the build type.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/routines/TaskManager.cpp PROPERTIES COMPILE_OPTIONS "-Os")

# The same game for node, on the host's files (assets and fonts read in place), run by the host
# loop as on the desktop (--headless, --script, --stats): scripts/test-web compares a scripted
# level with the native build's, which catches code the web compiler gets wrong.
function(pellix_node_executable target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE pellix_game)
  target_compile_definitions(${target} PRIVATE PELLIX_HOST_LOOP=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)
endfunction()
