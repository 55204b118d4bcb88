# Stages the assets folder into the build folder, with the bold UI font from its system package, so the build's
# own "assets" (found first, next to the executable) is complete: scenes, templates, sounds, models and fonts.
set(FLAGSTEAD_UI_FONT /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf)
if(NOT EXISTS ${FLAGSTEAD_UI_FONT})
  message(FATAL_ERROR "The UI font is missing: ${FLAGSTEAD_UI_FONT} (package fonts-league-spartan)")
endif()
set(staged ${PROJECT_BINARY_DIR}/assets/fonts/LeagueSpartan-Bold.otf)
add_custom_command(OUTPUT ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FLAGSTEAD_UI_FONT} ${staged}
  DEPENDS ${FLAGSTEAD_UI_FONT})
file(GLOB_RECURSE FLAGSTEAD_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/*)
foreach(asset IN LISTS FLAGSTEAD_ASSET_FILES)
  set(out ${PROJECT_BINARY_DIR}/assets/${asset})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/${asset} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${asset})
  list(APPEND staged ${out})
endforeach()
add_custom_target(flagstead_assets ALL DEPENDS ${staged})
add_dependencies(flagstead_engine flagstead_assets)
