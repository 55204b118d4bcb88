# Stages what the renderer reads at run time into the build folder's assets: the bold UI font and the box models.
set(FLAGSTEAD_UI_FONT /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf)
if(NOT EXISTS ${FLAGSTEAD_UI_FONT})
  message(FATAL_ERROR "The UI font is missing: ${FLAGSTEAD_UI_FONT} (package fonts-league-spartan)")
endif()
file(GLOB FLAGSTEAD_MODEL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/models/*.model)
set(staged ${PROJECT_BINARY_DIR}/assets/fonts/LeagueSpartan-Bold.otf)
add_custom_command(OUTPUT ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FLAGSTEAD_UI_FONT} ${staged}
  DEPENDS ${FLAGSTEAD_UI_FONT})
foreach(model IN LISTS FLAGSTEAD_MODEL_FILES)
  get_filename_component(model_name ${model} NAME)
  set(out ${PROJECT_BINARY_DIR}/assets/models/${model_name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${model} ${out} DEPENDS ${model})
  list(APPEND staged ${out})
endforeach()
add_custom_target(flagstead_render_assets ALL DEPENDS ${staged})
add_dependencies(flagstead_engine flagstead_render_assets)
