# The target `installation` lays out a playable copy of the game in the build folder:
#
#   install/patchdesk                          with patchdesk.conf
#   install/QX/zynplay, roomdesk               with config.ini and roomdesk.ini; the programs run in this folder
#   install/data/                              made by make_content; the target `game_data` is this alone

set(ZYN_INSTALL_DIR "${PROJECT_BINARY_DIR}/install")
set(ZYN_DEFAULT_SETTINGS "${PROJECT_SOURCE_DIR}/tools/content/config.ini")

add_custom_command(OUTPUT "${ZYN_INSTALL_DIR}/data/media.dat"
  COMMAND make_content "${ZYN_INSTALL_DIR}/data"
  DEPENDS make_content
  COMMENT "Making the game's data")
add_custom_target(game_data DEPENDS "${ZYN_INSTALL_DIR}/data/media.dat")

# Once the settings are there they are the player's, and are never replaced. The target `first_settings` is these alone.
set(installed "")
foreach(place IN ITEMS QX/config.ini QX/roomdesk.ini patchdesk.conf)
  cmake_path(GET place FILENAME name)
  set(first "${PROJECT_SOURCE_DIR}/tools/content/${name}")
  set(settings "${ZYN_INSTALL_DIR}/${place}")
  add_custom_command(OUTPUT "${settings}"
    COMMAND test -e "${settings}" || "${CMAKE_COMMAND}" -E copy "${first}" "${settings}"
    COMMENT "Providing the first ${name}")
  list(APPEND installed "${settings}")
endforeach()
add_custom_target(first_settings DEPENDS ${installed})

foreach(place IN ITEMS QX/zynplay QX/roomdesk patchdesk)
  cmake_path(GET place FILENAME program)
  add_custom_command(OUTPUT "${ZYN_INSTALL_DIR}/${place}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:${program}>" "${ZYN_INSTALL_DIR}/${place}"
    DEPENDS ${program}
    COMMENT "Installing ${program}")
  list(APPEND installed "${ZYN_INSTALL_DIR}/${place}")
endforeach()

add_custom_target(installation ALL DEPENDS ${installed})
add_dependencies(installation game_data)
