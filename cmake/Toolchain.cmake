# Compiler settings shared by every target of the project.

# A launcher given on the command line (a timing wrapper, say) is kept.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  # Page-aligned segments: with packed ones this mold can start the read-only-after-relocation range at a
  # thread-local section inside an unmapped gap, and the loader then refuses the binary.
  add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

add_library(flagstead_warnings INTERFACE)
# -Wshadow for both compilers: a name that hides another (a member, an outer local) reads as the one it hides.
target_compile_options(flagstead_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Werror -Wno-missing-field-initializers)

# A multiply and an add are never fused into one rounding: the game's arithmetic then gives the same bits on every
# target, with or without fused instructions, and the rigs' turns made unit in vector lanes keep the bits of one turn
# at a time (engine/anim/unit_turns.h).
add_compile_options(-ffp-contract=off)

if(FLAGSTEAD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The sanitizers' instrumentation makes GCC 12 report uninitialised reads inside the standard library (regex,
  # function) that are not there; the release build keeps the warning as an error.
  add_compile_options(-Wno-error=maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
  # This build passed 4 GB and filled a small build machine, so it is kept lean on disk: line tables for the
  # reports, compressed; fixed addresses, which spare the binaries the loader's table of every instrumented pointer;
  # and archives that point at their objects rather than holding a second copy.
  add_compile_options(-gz -fno-pie)
  add_link_options(-gz -no-pie)
  foreach(language C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
  # The sanitizers cannot see a span read after its walk's buffer went back to the store for reuse; the walks'
  # own check can (engine/ecs/entity_span.h), as in a debug build.
  add_compile_definitions(FLAGSTEAD_CHECK_WALKS)
endif()
