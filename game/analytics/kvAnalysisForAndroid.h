#pragma once
// The host's analytics utility class: device queries answered by static Java
// methods without arguments that return a string.
#include <string>

class kvAnalysisForAndroid {
public:
    // The JNI name of the host class.
    static std::string hostClassName();
    // The host's answer as UTF-8; "" when the host lacks the method or
    // answers null.
    static std::string getJavaString(std::string methodName);
};
