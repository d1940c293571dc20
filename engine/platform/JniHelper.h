#pragma once
// The engine's JNI support: the Java VM handed to JNI_OnLoad, a JNIEnv for
// the calling thread (attaching it when needed), static method look-up and
// conversion between Java strings and UTF-8.
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference; the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment. A thread that is not yet attached is
    // attached as a daemon and detached again when it exits. Null without a VM.
    static JNIEnv* getEnv();

    // Looks the static method up. A missing class or method clears the Java
    // exception it raised and returns false (info keeps no reference then).
    // On threads attached by native code, classes the system class loader
    // does not know are loaded through the loader of the first class found.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java string -> UTF-8 (through the string's UTF-16 code units, so
    // characters outside the BMP come out as proper 4-byte UTF-8). Null -> "".
    static std::string jstring2string(jstring text);
    // UTF-8 -> a new local Java string reference (null when out of memory).
    static jstring newStringUTF(JNIEnv* env, const std::string& utf8);

    // The conversions themselves. Malformed input becomes U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);

    // Clears a pending Java exception, logging it with `context`. Returns
    // true when there was one.
    static bool clearException(JNIEnv* env, const char* context);
};

}  // namespace engine
