# The sample game's folder, <build>/game: the archives "mf.arc" and "ce_mf.arc" (the data of data/ with the
# generated pictures and sounds), "config.ini", the string tables built from
# data/localization/*.txt, and the files the engine reads from disk only (cursors, music,
# video, fonts). Each step runs again only when its inputs change. Sanitizer builds leave the
# folder out of their default target; "sample_game" builds it there on request.

set(RVL_GAME_DIR ${PROJECT_BINARY_DIR}/game)
set(RVL_SAMPLE_MEDIA ${PROJECT_BINARY_DIR}/sample_media)
set(RVL_SAMPLE_MEDIA_STAMP ${PROJECT_BINARY_DIR}/sample_media.stamp)

# Pictures, sounds, video, cursors and fonts: made again only when the generator changes.
add_custom_command(
  OUTPUT ${RVL_SAMPLE_MEDIA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RVL_SAMPLE_MEDIA}
  COMMAND make_sample_content media ${RVL_SAMPLE_MEDIA} ${RVL_GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${RVL_SAMPLE_MEDIA_STAMP}
  DEPENDS make_sample_content
  COMMENT "Drawing the sample game's pictures, sounds and boot video"
  VERBATIM)

set(RVL_GAME_OUTPUTS ${RVL_GAME_DIR}/mf.arc ${RVL_GAME_DIR}/ce_mf.arc ${RVL_GAME_DIR}/config.ini)

file(GLOB RVL_STRING_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/localization/*.txt)
foreach(source IN LISTS RVL_STRING_SOURCES)
  get_filename_component(language ${source} NAME_WE)
  set(table ${RVL_GAME_DIR}/localization/${language}.bin)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RVL_GAME_DIR}/localization
    COMMAND make_string_table ${source} ${table}
    DEPENDS make_string_table ${source}
    COMMENT "Building the ${language} string table"
    VERBATIM)
  list(APPEND RVL_GAME_OUTPUTS ${table})
endforeach()

file(GLOB_RECURSE RVL_SAMPLE_DATA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
# The list of the data's files, rewritten only when it changes: a file taken out of data/ leaves
# no newer input behind, and the archives must still be packed again without it.
list(JOIN RVL_SAMPLE_DATA "\n" RVL_SAMPLE_DATA_LIST)
set(RVL_SAMPLE_DATA_LIST_FILE ${PROJECT_BINARY_DIR}/sample_data_files.txt)
file(CONFIGURE OUTPUT ${RVL_SAMPLE_DATA_LIST_FILE} CONTENT "${RVL_SAMPLE_DATA_LIST}\n" @ONLY)
add_custom_command(
  OUTPUT ${RVL_GAME_DIR}/mf.arc ${RVL_GAME_DIR}/ce_mf.arc ${RVL_GAME_DIR}/config.ini
  COMMAND make_sample_content pack ${PROJECT_SOURCE_DIR}/data ${RVL_SAMPLE_MEDIA} ${RVL_GAME_DIR}
  DEPENDS make_sample_content ${RVL_SAMPLE_MEDIA_STAMP} ${RVL_SAMPLE_DATA} ${RVL_SAMPLE_DATA_LIST_FILE}
  COMMENT "Packing the sample game into ${RVL_GAME_DIR}/mf.arc"
  VERBATIM)

if(RVL_SANITIZE OR RVL_TSAN)
  add_custom_target(sample_game DEPENDS ${RVL_GAME_OUTPUTS})
else()
  add_custom_target(sample_game ALL DEPENDS ${RVL_GAME_OUTPUTS})
endif()
