# The libraries of the browser build, under the names the desktop build finds them by.
# scripts/web builds Bullet, SDL2, SDL2_mixer, Box2D and SQLite with Emscripten from Debian's
# source packages and passes their install folders as CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH; the header-only libraries (GLM, nlohmann-json, stb) are the desktop
# packages' headers, the same for every target, seen through a folder of their own (the
# system's include folder as a whole would bring the desktop C library's headers in).

set(PELOTON_CONTENT_DIR /content)  # where the page's preloaded data puts content/

# The browser has no C++20 headers of its own for these: web/compat stands in (see there).
set(PELOTON_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/host/web)
add_compile_options(-isystem ${PELOTON_WEB_DIR}/compat)

# C++ exceptions carry the game's errors (content, store) to where they are told.
set(PELOTON_WEB_EXCEPTIONS -fexceptions CACHE STRING "How C++ exceptions are built: -fexceptions (JavaScript) or -fwasm-exceptions")
add_compile_options(${PELOTON_WEB_EXCEPTIONS})
add_link_options(${PELOTON_WEB_EXCEPTIONS})

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann stb)
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

# peloton_web_library(<target> <include folder> <library>...): an imported static library
# from the prefixes. Its headers are not system headers, so they come before Emscripten's
# own SDL 1 headers.
function(peloton_web_library target include_dir)
  set(libs "")
  foreach(lib ${ARGN})
    find_library(PELOTON_WEB_LIB_${lib} NAMES ${lib} REQUIRED)
    list(APPEND libs ${PELOTON_WEB_LIB_${lib}})
  endforeach()
  string(MAKE_C_IDENTIFIER ${target} id)
  add_library(peloton_web_${id} INTERFACE)
  target_include_directories(peloton_web_${id} INTERFACE ${include_dir})
  target_link_libraries(peloton_web_${id} INTERFACE ${libs})
  add_library(${target} ALIAS peloton_web_${id})
endfunction()

find_path(PELOTON_WEB_INCLUDE NAMES sqlite3.h REQUIRED)
find_path(PELOTON_WEB_BULLET NAMES btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_path(PELOTON_WEB_SDL2 NAMES SDL_gamecontroller.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(PELOTON_WEB_SDL2_MIXER NAMES SDL_mixer.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(PELOTON_WEB_BOX2D NAMES box2d/box2d.h REQUIRED)

set(BULLET_INCLUDE_DIRS ${PELOTON_WEB_BULLET})
set(BULLET_LIBRARIES "")
foreach(lib BulletDynamics BulletCollision LinearMath)
  find_library(PELOTON_WEB_LIB_${lib} NAMES ${lib} REQUIRED)
  list(APPEND BULLET_LIBRARIES ${PELOTON_WEB_LIB_${lib}})
endforeach()

peloton_web_library(SQLite::SQLite3 ${PELOTON_WEB_INCLUDE} sqlite3)
peloton_web_library(SDL2::SDL2 ${PELOTON_WEB_SDL2} SDL2)
peloton_web_library(PkgConfig::SDL2_MIXER ${PELOTON_WEB_SDL2_MIXER} SDL2_mixer)
peloton_web_library(box2d::box2d ${PELOTON_WEB_BOX2D} box2d)
target_link_libraries(peloton_web_PkgConfig__SDL2_MIXER INTERFACE SDL2::SDL2)

add_library(peloton_web_headers INTERFACE)
target_include_directories(peloton_web_headers SYSTEM INTERFACE ${web_headers})
add_library(glm::glm ALIAS peloton_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS peloton_web_headers)
add_library(peloton_stb INTERFACE)
target_include_directories(peloton_stb SYSTEM INTERFACE ${web_headers}/stb)
# WebGL2 through Emscripten's GLES3 headers; web/compat/epoxy/gl.h stands in for the loader.
add_library(peloton_web_gl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS peloton_web_gl)
target_compile_definitions(peloton_web_gl INTERFACE PELOTON_GLES)
# The page runs one thread.
add_library(peloton_web_threads INTERFACE)
add_library(Threads::Threads ALIAS peloton_web_threads)

# The suite's tests run under node: GoogleTest built from the sources Debian ships with it.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The suite's tests that run under node (scripts/web test runs them): peloton_node_tests.
# Left out, each for its reason (docs/web.md): the tests that start the game's binary or kill
# processes (node has no processes for a wasm program to start), those that draw or open a
# window (node has no WebGL), the store tests that count on WAL or on a second process, and
# two tests libc++ 13 cannot compile.
function(peloton_node_tests)
  set(sources "")
  foreach(pattern app/RaceDeterminismTest.cpp app/ContentRangesTest.cpp app/CommandLineTest.cpp
                  platform/content/*.cpp platform/core/*.cpp platform/math/*.cpp
                  platform/tween/*.cpp race/*.cpp state/*.cpp messaging/*.cpp
                  persistence/*.cpp)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${pattern})
    list(APPEND sources ${found})
  endforeach()
  add_executable(peloton_node_tests EXCLUDE_FROM_ALL ${sources})
  target_include_directories(peloton_node_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(peloton_node_tests PRIVATE ${PELOTON_WARNINGS})
  target_compile_definitions(peloton_node_tests PRIVATE PELOTON_BINARY="")
  target_link_libraries(peloton_node_tests PRIVATE peloton_game GTest::gtest GTest::gmock
                                                  GTest::gtest_main)
  # The content where the game looks for it, the tests' fixtures where their sources are.
  target_link_options(peloton_node_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=5242880
    # (Node 20 has fetch, which Emscripten 3.1.6 then uses on a file path: compiled in place.)
    -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']"
    "SHELL:--pre-js ${PELOTON_WEB_DIR}/host.js" "SHELL:--js-library ${PELOTON_WEB_DIR}/library.js"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/content@/content"
    # The sources name their fixtures by __FILE__, which the compiler may have as the
    # absolute path or as ../tests/... (from the file system's root: /tests).
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/tests@${CMAKE_SOURCE_DIR}/tests"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/tests@/tests"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/README.md@/README.md")
endfunction()

# peloton_web_page(<target>): links the target as the page's program: peloton.js and
# peloton.wasm, the content (and the fonts) in peloton.data, next to our index.html.
function(peloton_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV']"
    "SHELL:--pre-js ${PELOTON_WEB_DIR}/host.js"
    "SHELL:--js-library ${PELOTON_WEB_DIR}/library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=peloton_sdl_audio_needs  # see library.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PELOTON_WEB_DIR}/host.js
               ${PELOTON_WEB_DIR}/library.js ${content})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PELOTON_WEB_DIR}/index.html
            $<TARGET_FILE_DIR:${target}>/index.html)
endfunction()
