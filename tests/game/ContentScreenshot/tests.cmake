# The level screenshot check runs the game itself in a window, so it needs a display. Run normally
# (test discovery, a plain ctest without xvfb-run) it skips; CTest runs it under a virtual X display
# when xvfb-run is there, with the game executable to start. Included by tests/CMakeLists.txt with
# `target` set. The screen is sized so that the window is the full 1080 x 1920 game screen.
find_program(PLANE_GAME_XVFB_RUN xvfb-run)
if(PLANE_GAME_XVFB_RUN)
    add_test(NAME ContentScreenshot.LevelUnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2140x24" $<TARGET_FILE:${target}>
                     --gtest_filter=LevelScreenshotTest.*)
    # All twelve levels, one run each: the longest test, so it starts first.
    add_test(NAME ContentScreenshot.EveryLevelUnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2140x24" $<TARGET_FILE:${target}>
                     --gtest_filter=EveryLevelScreenshotTest.*)
    set_tests_properties(ContentScreenshot.EveryLevelUnderVirtualDisplay PROPERTIES
                         TIMEOUT 900
                         COST 1000
                         ENVIRONMENT "PLANE_GAME_EXECUTABLE=$<TARGET_FILE:plane_game>;ASAN_OPTIONS=detect_leaks=0")
    set_tests_properties(ContentScreenshot.LevelUnderVirtualDisplay PROPERTIES
                         TIMEOUT 240
                         # The GL driver and D-Bus under SDL leave allocations the leak checker
                         # cannot trace when the sanitizer preset runs the game; other checks stay on.
                         ENVIRONMENT "PLANE_GAME_EXECUTABLE=$<TARGET_FILE:plane_game>;ASAN_OPTIONS=detect_leaks=0")
    add_dependencies(${target} plane_game)
endif()
