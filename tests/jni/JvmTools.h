#pragma once
// What the real-JVM tests need to start `java` on the shared library: the
// JDK's tools and the environment a sanitizer build needs.
#include <string>

// Debian's JDK (the one whose jni.h we build with) first, then JAVA_HOME,
// then whatever is on PATH.
std::string jdkTool(const std::string& tool);

// A JVM loading a library built with AddressSanitizer needs the runtime
// preloaded, and must keep its own SIGSEGV handling (the JVM uses it).
// Empty in other builds; otherwise ends with a space.
std::string sanitizerEnvironment();
