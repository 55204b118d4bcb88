# Third-party libraries, all from Debian packages (see scripts/install-deps.sh).

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# EGL gives the renderer an offscreen context for tests and tools, with no window.
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# FriBidi puts right-to-left text in its drawn order and joins Arabic letters for the consent window.
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# mimalloc takes over malloc and operator new in every program. Its size classes keep the many objects of one kind side
# by side, and the frame's walks over hundreds of units read them markedly faster than the system allocator's mix
# (docs/performance.md). The sanitizers bring an allocator of their own, so their build keeps the system's.
add_library(flagstead_allocator INTERFACE)
if(NOT FLAGSTEAD_SANITIZE)
  find_package(mimalloc 2 REQUIRED)
  # No program calls it by name: it replaces malloc by defining it ahead of the C library.
  target_link_libraries(flagstead_allocator INTERFACE mimalloc)
endif()

# Recast and Detour come without a CMake config on Debian.
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(flagstead_recast INTERFACE)
target_link_libraries(flagstead_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_CROWD_LIB})
target_include_directories(flagstead_recast SYSTEM INTERFACE ${RECAST_INCLUDE})

# stb (PNG writing, image loading) is header-only.
find_path(STB_INCLUDE stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(flagstead_stb INTERFACE)
target_include_directories(flagstead_stb SYSTEM INTERFACE ${STB_INCLUDE})

if(FLAGSTEAD_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FLAGSTEAD_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
