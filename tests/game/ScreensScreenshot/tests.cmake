# The screens' screenshot checks run the game itself in a window, so they need a display. Run
# normally (test discovery, a plain ctest without xvfb-run) they skip; CTest runs them under a
# virtual X display sized for the full 1080 x 1920 game screen. Included by tests/CMakeLists.txt
# with `target` set.
find_program(PLANE_GAME_XVFB_RUN xvfb-run)
if(PLANE_GAME_XVFB_RUN)
    add_test(NAME ScreensScreenshot.UnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2140x24" $<TARGET_FILE:${target}>)
    set_tests_properties(ScreensScreenshot.UnderVirtualDisplay PROPERTIES
                         TIMEOUT 900
                         COST 500
                         ENVIRONMENT "PLANE_GAME_EXECUTABLE=$<TARGET_FILE:plane_game>;ASAN_OPTIONS=detect_leaks=0")
    add_dependencies(${target} plane_game)
endif()
