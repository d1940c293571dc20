# The tests run real HTTP and HTTPS servers on 127.0.0.1 (cpp-httplib) and
# make their own self-signed certificate (OpenSSL).
pkg_check_modules(TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(TEST_OPENSSL REQUIRED IMPORTED_TARGET openssl)
target_link_libraries(test_${area} PRIVATE PkgConfig::TEST_HTTPLIB PkgConfig::TEST_OPENSSL)
