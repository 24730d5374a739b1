# These tests play the real game executable with scripted input, headless and (when xvfb-run is
# there) in a window under a virtual display. Included by tests/CMakeLists.txt with `target` set.
target_compile_definitions(${target} PRIVATE PLANE_GAME_EXECUTABLE_PATH="$<TARGET_FILE:plane_game>")
add_dependencies(${target} plane_game)
find_program(PLANE_GAME_XVFB_RUN xvfb-run)
if(PLANE_GAME_XVFB_RUN)
    add_test(NAME Gameplay.LaunchUnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2140x24" $<TARGET_FILE:${target}>
                     --gtest_filter=WindowedGameplayTest.*)
    set_tests_properties(Gameplay.LaunchUnderVirtualDisplay PROPERTIES
                         TIMEOUT 300
                         ENVIRONMENT "PLANE_GAME_WINDOWED=1;ASAN_OPTIONS=detect_leaks=0")
endif()
