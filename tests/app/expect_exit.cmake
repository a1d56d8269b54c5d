# Runs PROGRAM with ARGS (blank-separated) and fails unless it exits with
# EXIT_CODE; STDOUT_REGEX and STDERR_REGEX, when given, must match the streams.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXIT_CODE)
    message(FATAL_ERROR "'${ARGS}' exited with ${code}, expected ${EXIT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
    message(FATAL_ERROR "'${ARGS}': stdout does not match ${STDOUT_REGEX}:\n${out}")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
    message(FATAL_ERROR "'${ARGS}': stderr does not match ${STDERR_REGEX}:\n${err}")
endif()
