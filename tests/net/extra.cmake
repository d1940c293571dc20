# The tests run a real HTTP server on 127.0.0.1 (cpp-httplib).
pkg_check_modules(TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::TEST_HTTPLIB)
