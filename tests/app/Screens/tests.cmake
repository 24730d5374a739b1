# These tests play the real game executable headless with its scripted player and read its log.
# Included by tests/CMakeLists.txt with `target` set.
target_compile_definitions(${target} PRIVATE PLANE_GAME_EXECUTABLE_PATH="$<TARGET_FILE:plane_game>")
add_dependencies(${target} plane_game)
