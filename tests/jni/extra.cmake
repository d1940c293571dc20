# The JVM test runs `java` on the real liborchardpop.so plus a small library
# of test-only native methods that links against it.
if(TARGET orchardpop)
  add_library(platformbridge_hooks SHARED "${area_dir}/hooks/PlatformBridgeHooks.cpp")
  target_include_directories(platformbridge_hooks PRIVATE "${PROJECT_SOURCE_DIR}" ${JNI_INCLUDE_DIRS})
  target_compile_options(platformbridge_hooks PRIVATE ${ORCHARDPOP_WARNINGS})
  target_link_libraries(platformbridge_hooks PRIVATE orchardpop)
  add_dependencies(test_${area} platformbridge_hooks)
  target_compile_definitions(test_${area} PRIVATE
    ORCHARDPOP_LIBRARY_FILE="$<TARGET_FILE:orchardpop>"
    ORCHARDPOP_HOOKS_LIBRARY_FILE="$<TARGET_FILE:platformbridge_hooks>")
endif()
get_filename_component(_jdk_bin "${JNI_INCLUDE_DIR}/../bin" ABSOLUTE)
target_compile_definitions(test_${area} PRIVATE ORCHARDPOP_JDK_BIN_DIR="${_jdk_bin}")

# The phone boot test: its hooks make an offscreen GL context current with
# EGL, as a phone's surface view does before it calls the renderer.
pkg_check_modules(EGL IMPORTED_TARGET egl)
if(TARGET orchardpop AND EGL_FOUND)
  add_library(phoneboot_hooks SHARED "${area_dir}/hooks/PhoneBootHooks.cpp")
  target_include_directories(phoneboot_hooks PRIVATE "${PROJECT_SOURCE_DIR}" ${JNI_INCLUDE_DIRS})
  target_compile_options(phoneboot_hooks PRIVATE ${ORCHARDPOP_WARNINGS})
  target_link_libraries(phoneboot_hooks PRIVATE orchardpop PkgConfig::EGL)
  add_dependencies(test_${area} phoneboot_hooks)
  target_compile_definitions(test_${area} PRIVATE ORCHARDPOP_PHONEBOOT_HOOKS_FILE="$<TARGET_FILE:phoneboot_hooks>")
endif()
