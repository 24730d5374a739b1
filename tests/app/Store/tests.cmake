# The purchase checks start the game executable itself and kill it mid-delivery. Included by
# tests/CMakeLists.txt with `target` set.
target_compile_definitions(${target} PRIVATE PLANE_GAME_EXECUTABLE="$<TARGET_FILE:plane_game>")
add_dependencies(${target} plane_game)
