# The analytics JVM test runs `java` on the real liborchardpop.so next to the
# host's AnalysisUtil class, plus a small library of test-only native methods
# that links against it. The child-process and transcript helpers are the
# platform bridge's JVM test's own.
if(TARGET orchardpop)
  add_library(analytics_jvm_hooks SHARED "${area_dir}/hooks/AnalyticsJvmHooks.cpp")
  target_include_directories(analytics_jvm_hooks PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests"
                             ${JNI_INCLUDE_DIRS})
  target_compile_options(analytics_jvm_hooks PRIVATE ${ORCHARDPOP_WARNINGS})
  target_link_libraries(analytics_jvm_hooks PRIVATE orchardpop PkgConfig::JSONCPP)
  add_dependencies(test_${area} analytics_jvm_hooks)
  target_compile_definitions(test_${area} PRIVATE
    ORCHARDPOP_LIBRARY_FILE="$<TARGET_FILE:orchardpop>"
    ORCHARDPOP_HOOKS_LIBRARY_FILE="$<TARGET_FILE:analytics_jvm_hooks>")
endif()
target_sources(test_${area} PRIVATE "${PROJECT_SOURCE_DIR}/tests/jni/ChildProcess.cpp"
                                    "${PROJECT_SOURCE_DIR}/tests/jni/DriverTranscript.cpp"
                                    "${PROJECT_SOURCE_DIR}/tests/jni/JvmTools.cpp")
get_filename_component(_jdk_bin "${JNI_INCLUDE_DIR}/../bin" ABSOLUTE)
target_compile_definitions(test_${area} PRIVATE ORCHARDPOP_JDK_BIN_DIR="${_jdk_bin}")
