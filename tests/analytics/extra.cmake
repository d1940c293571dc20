# A real HTTP server on 127.0.0.1 (cpp-httplib), the desktop host's device
# queries, and the real analytics receiver started as a separate process.
pkg_check_modules(TEST_ANALYTICS_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::TEST_ANALYTICS_HTTPLIB)
target_sources(test_${area} PRIVATE "${PROJECT_SOURCE_DIR}/hosts/desktop/phone/DesktopAnalysisQueries.cpp")
if(TARGET analytics-receiver)
  add_dependencies(test_${area} analytics-receiver)
  target_compile_definitions(test_${area} PRIVATE
    ORCHARDPOP_ANALYTICS_RECEIVER="$<TARGET_FILE:analytics-receiver>")
endif()
