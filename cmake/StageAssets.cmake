# Stages the assets folder into the build folder, with the fonts from their system packages, so the build's own
# "assets" (found first, next to the executable) is complete: scenes, templates, sounds, models and fonts. The
# interface font writes the Latin languages; the consent window also writes Hindi and Thai in fonts of their own.
set(FLAGSTEAD_FONTS
  /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf:fonts-league-spartan
  /usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf:fonts-lohit-deva
  /usr/share/fonts/opentype/tlwg/Loma-Bold.otf:fonts-tlwg-loma-otf)
set(staged)
foreach(entry IN LISTS FLAGSTEAD_FONTS)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 font)
  list(GET parts 1 package)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "A font is missing: ${font} (package ${package})")
  endif()
  get_filename_component(font_name ${font} NAME)
  set(out ${PROJECT_BINARY_DIR}/assets/fonts/${font_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font})
  list(APPEND staged ${out})
endforeach()
file(GLOB_RECURSE FLAGSTEAD_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/*)
foreach(asset IN LISTS FLAGSTEAD_ASSET_FILES)
  set(out ${PROJECT_BINARY_DIR}/assets/${asset})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/${asset} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${asset})
  list(APPEND staged ${out})
endforeach()
# A file taken out of the assets folder goes from the staged copy too, at the configure its removal brings about,
# so that nothing reads a template the game no longer ships.
file(GLOB_RECURSE FLAGSTEAD_STAGED_FILES RELATIVE ${PROJECT_BINARY_DIR}/assets ${PROJECT_BINARY_DIR}/assets/*)
foreach(asset IN LISTS FLAGSTEAD_STAGED_FILES)
  if(NOT asset MATCHES "^fonts/" AND NOT EXISTS ${PROJECT_SOURCE_DIR}/assets/${asset})
    file(REMOVE ${PROJECT_BINARY_DIR}/assets/${asset})
  endif()
endforeach()
add_custom_target(flagstead_assets ALL DEPENDS ${staged})
add_dependencies(flagstead_engine flagstead_assets)
