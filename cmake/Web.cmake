# The browser build (em++ through emcmake; scripts/web): the libraries the native build finds
# on the system come from elsewhere here. GLM, nlohmann/json and stb are header-only and taken
# from Debian's headers through a folder of their own (never /usr/include as a whole: its C
# library headers are not the browser's); Bullet is the wasm build scripts/web made from
# Debian's source (DOWNRUSH_WEB_BULLET). WebGL 2 needs no library: it comes with the link flags.
set(DOWNRUSH_WEB_BULLET "" CACHE PATH "Bullet built with em++ (include/ and lib/), made by scripts/web")
if(NOT EXISTS "${DOWNRUSH_WEB_BULLET}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "DOWNRUSH_WEB_BULLET (${DOWNRUSH_WEB_BULLET}) holds no wasm Bullet: build with scripts/web")
endif()

# No desktop window, tests or benchmarks in the browser; its own platform and the GLES renderer.
set(DOWNRUSH_DESKTOP OFF CACHE BOOL "" FORCE)
set(DOWNRUSH_TESTS OFF CACHE BOOL "" FORCE)
set(DOWNRUSH_BENCH OFF CACHE BOOL "" FORCE)

set(headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${headers})
foreach(folder glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${headers}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${headers})
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread in the browser

set(BULLET_INCLUDE_DIRS ${DOWNRUSH_WEB_BULLET}/include/bullet)
set(BULLET_LIBRARIES ${DOWNRUSH_WEB_BULLET}/lib/libBulletDynamics.a ${DOWNRUSH_WEB_BULLET}/lib/libBulletCollision.a
    ${DOWNRUSH_WEB_BULLET}/lib/libLinearMath.a)
set(GLESV2_LIBRARY "")

# Content errors are exceptions caught where they are read; em++ leaves catching off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# em++ 3.1.6's libc++ has coroutines only in <experimental/coroutine> (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The page lays the content out as an install under the usual prefix (web/CMakeLists.txt), and
# the game looks there; emscripten's toolchain would make it its own system folder.
set(CMAKE_INSTALL_PREFIX /usr/local CACHE PATH "" FORCE)
