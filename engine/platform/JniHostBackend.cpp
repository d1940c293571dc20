/*
 * Carries out a host call as a JNI static call: invoke() looks the method up, converts the
 * arguments, calls by the expected result kind and converts the answer back. A method that throws
 * still counts as found; its exception is logged and cleared, and the result is 0, a null string
 * or nothing. Local references are deleted here by hand, because a native thread that does not
 * return to Java would go on holding them.
 */
#include "engine/platform/JniHostBackend.h"

#include "engine/platform/JniHelper.h"

namespace engine {
namespace {

// Java arguments for the call; the strings are local references that
// release() deletes after the call.
class JavaArguments {
public:
    JavaArguments(JNIEnv* env, const std::vector<HostValue>& args) : env_(env) {
        values_.reserve(args.size());
        for (const HostValue& arg : args) {
            jvalue value{};
            // A jvalue carries no tag and JNI reads it by the method's signature, so the number,
            // order and kinds of the arguments must match that signature.
            switch (arg.kind) {
                case HostValue::Kind::Int:
                    value.i = arg.intValue;
                    break;
                case HostValue::Kind::String:
                    value.l = JniHelper::newStringUTF(env, arg.text);
                    // May be null when the string could not be made; the destructor skips such
                    // entries.
                    locals_.push_back(value.l);
                    break;
                case HostValue::Kind::Null:
                case HostValue::Kind::Void:
                    value.l = nullptr;
                    break;
            }
            values_.push_back(value);
        }
    }
    ~JavaArguments() {
        for (jobject local : locals_) {
            if (local) {
                env_->DeleteLocalRef(local);
            }
        }
    }
    // A copy would delete the same local references a second time.
    JavaArguments(const JavaArguments&) = delete;
    JavaArguments& operator=(const JavaArguments&) = delete;

    const jvalue* data() const { return values_.empty() ? nullptr : values_.data(); }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> locals_;
};

}  // namespace

bool JniHostBackend::invoke(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue::Kind resultKind,
                            HostValue& result) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, key.className, key.method, key.signature)) {
        return false;
    }
    JNIEnv* env = info.env;
    {
        // The block keeps the Java strings alive through the call and releases them before the
        // class reference.
        JavaArguments javaArgs(env, args);
        switch (resultKind) {
            case HostValue::Kind::Int: {
                const jint value = env->CallStaticIntMethodA(info.classID, info.methodID, javaArgs.data());
                // After an exception the returned number means nothing, so 0 takes its place.
                result = HostValue::fromInt(JniHelper::clearException(env, key.method) ? 0 : value);
                break;
            }
            case HostValue::Kind::String:
            case HostValue::Kind::Null: {
                jobject value = env->CallStaticObjectMethodA(info.classID, info.methodID, javaArgs.data());
                // The exception check stands first so that it runs for a null value too; the other
                // order would leave the exception pending.
                if (JniHelper::clearException(env, key.method) || !value) {
                    result = HostValue::nullString();
                } else {
                    result = HostValue::fromString(JniHelper::jstring2string(static_cast<jstring>(value)));
                }
                if (value) {
                    env->DeleteLocalRef(value);
                }
                break;
            }
            case HostValue::Kind::Void:
                env->CallStaticVoidMethodA(info.classID, info.methodID, javaArgs.data());
                JniHelper::clearException(env, key.method);
                result = HostValue::none();
                break;
        }
    }
    // The look-up handed over this reference along with the method.
    env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace engine
