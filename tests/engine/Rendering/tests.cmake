# The GL tests need a display; run them under a virtual one when xvfb-run is there (CI has no
# screen). Included by tests/CMakeLists.txt with `target` set to this area's test executable.
find_program(PLANE_GAME_XVFB_RUN xvfb-run)
if(PLANE_GAME_XVFB_RUN)
    add_test(NAME GlRendering.UnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2000x24"
                     $<TARGET_FILE:${target}> --gtest_filter=GlRendering.*)
    # Mesa and the X libraries keep allocations until exit; leak reports there are not ours.
    set_tests_properties(GlRendering.UnderVirtualDisplay PROPERTIES
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 180)
endif()
