# Unity builds: each target's sources are compiled in batches of RVL_UNITY_BATCH files, joined in
# one compile, so that the shared headers are parsed once per batch. A file's batch is fixed by
# its place in the target's sorted source list before any file leaves the batches, so that
# taking one file out never moves the others into new company. Files that cannot share a batch
# (helpers of the same name in anonymous namespaces, declarations that differ, or a test outside
# the anonymous namespace of its fixture, which a batch warns about) are listed in
# RVL_UNITY_ALONE and compiled on their own; a file that clashes after sources are added or
# renamed joins the list, or gets a distinct helper name.

set(RVL_UNITY_BATCH 12)

set(RVL_UNITY_ALONE
  app/flow/transition.cpp
  app/save/keywords.cpp
  audio/audio_vohelper.cpp
  audio/synced_sound.cpp
  game/mf2_game_state.cpp
  game/mf2_map_state.cpp
  graphics/dx9/dx9_glyph_texture.cpp
  graphics/dx9/dx9_surface.cpp
  graphics/dx9/dx9_theora.cpp
  graphics/graphics.cpp
  hom/actions/hom_actions_inventory.cpp
  hom/actions/hom_actions_media.cpp
  hom/checkpoints/checkpoint_manager.cpp
  hom/data/item_state_data.cpp
  hom/data/minigame_data.cpp
  hom/data/room_data.cpp
  hom/items/hom_inventory_slot.cpp
  hom/items/hom_item_state_drag.cpp
  hom/popups/hom_help_screen.cpp
  hom/rooms/hom_room_hints.cpp
  hom/story/hom_chapter.cpp
  hom/story/hom_story.cpp
  hom/transitions/hom_room_transition_pan.cpp
  hom/transitions/hom_room_transition_sweep.cpp
  platform/bass/vorbis_decoder.cpp
  tests/app/screens/achievements_test.cpp
  tests/app/screens/ui_popup_test.cpp
  tests/app/screens/widget_holders_test.cpp
  tests/app/shell/game_app_startup_test.cpp
  tests/app/shell/game_app_states_test.cpp
  tests/app/shell/window_handler_win32_test.cpp
  tests/audio/bass_audio_test.cpp
  tests/game/mf2_run_test.cpp
  tests/hom/actions/hom_action_factory_keywords_test.cpp
  tests/hom/actions/hom_action_trigger_events_test.cpp
  tests/hom/actions/hom_actions_test.cpp
  tests/hom/checkpoints/checkpoint_manager_test.cpp
  tests/hom/data/difficulty_data_test.cpp
  tests/hom/data/hint_data_test.cpp
  tests/hom/effects/hom_effect_particles_test.cpp
  tests/hom/items/hom_item_combination_test.cpp
  tests/hom/items/hom_item_models_test.cpp
  tests/hom/items/hom_item_queue_test.cpp
  tests/hom/items/hom_item_state_test.cpp
  tests/hom/items/hom_item_test.cpp
  tests/hom/items/hom_prerequisite_check_test.cpp
  tests/hom/items/hom_prerequisite_watcher_test.cpp
  tests/hom/popups/hom_help_screen_test.cpp
  tests/hom/popups/hom_overlay_chapter_test.cpp
  tests/hom/popups/hom_popup_manager_test.cpp
  tests/hom/rooms/hom_room_hints_test.cpp
  tests/hom/rooms/hom_room_input_test.cpp
  tests/hom/rooms/hom_room_services_test.cpp
  tests/hom/rooms/hom_room_test.cpp
  tests/hom/save/hom_item_state_store_conformance_test.cpp
  tests/hom/save/hom_item_state_store_test.cpp
  tests/hom/states/hom_game_state_dev_test.cpp
  tests/hom/states/hom_game_state_input_test.cpp
  tests/hom/states/hom_map_state_test.cpp
  tests/hom/states/hom_video_state_clip_test.cpp
  tests/hom/states/hom_video_state_test.cpp
  tests/hom/story/hom_chapter_test.cpp
  tests/hom/story/hom_dialog_element_test.cpp
  tests/hom/story/hom_goal_manager_test.cpp
  tests/platform/bass/mixer_test.cpp
  tests/platform/luaplus/lua_state_test.cpp
  tests/ui/dev/debug_menu_test.cpp
  tests/ui/fonts/font_test.cpp
  tests/ui/input/mouse_manager_test.cpp
  tests/ui/ui_autoresize_test.cpp
  tests/ui/ui_widget_test.cpp
  tests/ui/widgets/ui_value_widget_kinds_test.cpp
  tests/vfx/bg_scene_test.cpp
  tests/vfx/biped_instance_test.cpp
  tests/vfx/cyclic_fx_test.cpp
  tests/vfx/particle_file_test.cpp
  tests/vfx/particle_group_test.cpp
  tools/sample_content/chapter_artwork.cpp
  tools/sample_content/room_artwork.cpp
  tools/sample_content/story_artwork.cpp
  vfx/particles/particle_group.cpp
  vfx/vfx_grid.cpp
)

# Sets the batches of every target defined in the given folder and the folders below it.
function(rvl_unity_batches dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    set(index 0)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      math(EXPR batch "${index} / ${RVL_UNITY_BATCH}")
      if(relative IN_LIST RVL_UNITY_ALONE)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                                    SKIP_UNITY_BUILD_INCLUSION ON)
      else()
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                                    UNITY_GROUP ${target}_${batch})
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    rvl_unity_batches(${subdir})
  endforeach()
endfunction()
