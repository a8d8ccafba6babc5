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
    minigames/sequences/hom_minigame_selectionbase.cpp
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
