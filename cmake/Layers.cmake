# Keeps the layers apart. All of src/ shares one include root, so the compiler would accept any header; this makes
# the build fail when a library includes one from a folder that it does not link.

# The project's own targets that `target` links, directly or not, and itself.
function(zyn_linked_targets target result)
  set(found "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending next)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" next "${next}")
    if(TARGET "${next}" AND NOT next IN_LIST found)
      get_target_property(imported ${next} IMPORTED)
      if(NOT imported)
        list(APPEND found ${next})
        get_property(own TARGET ${next} PROPERTY LINK_LIBRARIES)
        get_property(passed_on TARGET ${next} PROPERTY INTERFACE_LINK_LIBRARIES)
        list(APPEND pending ${own} ${passed_on})
      endif()
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(zyn_check_layers)
  # One line for each folder with targets: the folder, then those that it may include.
  set(rules "")
  get_property(folders DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  list(FILTER folders INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src")
  foreach(folder IN LISTS folders)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    zyn_linked_targets("${targets}" linked)
    file(RELATIVE_PATH rule "${PROJECT_SOURCE_DIR}" "${folder}")
    foreach(target IN LISTS linked)
      get_target_property(home ${target} SOURCE_DIR)
      file(RELATIVE_PATH home "${PROJECT_SOURCE_DIR}" "${home}")
      string(APPEND rule " ${home}")
    endforeach()
    if(targets)
      string(APPEND rules "${rule}\n")
    endif()
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/layers.txt" "${rules}")

  add_custom_target(layers ALL
    COMMAND "${PROJECT_SOURCE_DIR}/cmake/check-layers" "${PROJECT_BINARY_DIR}/layers.txt"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Checking the includes against the layers")
endfunction()
