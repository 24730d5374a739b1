# Runs the save-file fuzzer for SECONDS seconds on a fresh corpus seeded with valid save files.
# Any crash, leak, sanitizer report or timeout of one input fails the test; the input is kept in
# WORK for replaying (FUZZER <file>).
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(COMMAND ${SEEDS} ${WORK}/corpus RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
    message(FATAL_ERROR "writing the seed files failed: ${seeded}")
endif()
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=65536
            -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (exit ${result}); see ${WORK}")
endif()
