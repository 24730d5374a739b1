# These tests need a GL context. Run normally they use the display or SDL's offscreen driver (and
# skip without either); CTest runs them once more under a virtual X display when xvfb-run is
# there, the way a player's window works. Included by tests/CMakeLists.txt with `target` set.
find_program(PLANE_GAME_XVFB_RUN xvfb-run)
if(PLANE_GAME_XVFB_RUN)
    add_test(NAME RenderingGl.UnderVirtualDisplay
             COMMAND ${PLANE_GAME_XVFB_RUN} -a -s "-screen 0 1280x2000x24" $<TARGET_FILE:${target}>)
    set_tests_properties(RenderingGl.UnderVirtualDisplay PROPERTIES TIMEOUT 180)
endif()
