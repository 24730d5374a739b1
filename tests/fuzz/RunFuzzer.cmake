# Runs a fuzzer for SECONDS seconds on a fresh corpus, under a memory limit of RSS_MB (libFuzzer
# also refuses any single allocation above it). The corpus is seeded either by the program SEEDS
# (given the corpus folder) or with the files of the folder SEED_DIR. Any crash, leak, sanitizer
# report, memory overrun or timeout of one input fails the test; the input is kept in WORK for
# replaying (FUZZER <file>).
if(NOT DEFINED RSS_MB)
    set(RSS_MB 512)
endif()
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
if(DEFINED SEED_DIR)
    file(GLOB seeds ${SEED_DIR}/*)
    file(COPY ${seeds} DESTINATION ${WORK}/corpus)
else()
    execute_process(COMMAND ${SEEDS} ${WORK}/corpus RESULT_VARIABLE seeded)
    if(NOT seeded EQUAL 0)
        message(FATAL_ERROR "writing the seed files failed: ${seeded}")
    endif()
endif()
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=${RSS_MB} -max_len=65536
            -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (exit ${result}); see ${WORK}")
endif()
