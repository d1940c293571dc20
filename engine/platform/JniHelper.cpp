/*
 * Holds the process-wide Java VM and derives from it what a call needs: an environment for the
 * current thread, a class, a method ID and converted strings. A look-up goes through getEnv() and
 * findClass(), which asks JNI first and then the remembered class loader. setJavaVM() must come
 * first; until then getEnv() returns null and look-ups fail. The VM and the loader are atomics
 * shared by all threads, while a pthread key gives each thread attached here its own detach at
 * exit.
 */
#include "engine/platform/JniHelper.h"

#include <pthread.h>

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::atomic<JavaVM*> g_vm{nullptr};
// The class loader of the first class found. JNI's FindClass on a thread
// that native code attached sees only the system class loader, which on a
// phone does not know the application's classes; lookups from such threads
// fall back to this loader.
std::atomic<jobject> g_appClassLoader{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread we attached exits, so the VM does not keep a dead
// thread (and can shut down).
void detachThread(void*) {
    if (JavaVM* vm = g_vm.load()) {
        vm->DetachCurrentThread();
    }
}

void createDetachKey() { pthread_key_create(&g_detachKey, detachThread); }

// Decodes one code point starting at `i`; advances `i` past what it used.
char32_t decodeUtf8(const std::string& s, size_t& i) {
    // Read as unsigned, because a plain char may be signed and 0xC3 would then turn negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length;
    char32_t cp;
    char32_t minimum;
    // The lead byte gives the length, its own payload bits and the smallest code point that needs
    // that length. For C3 A9 the length is 2 and cp starts as 3; the loop below makes it (3 << 6)
    // | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end uses up just its lead byte, so the rest is judged separately:
    // a final E2 82 gives two replacement characters. This check also keeps the loop below inside
    // the string.
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), surrogates, and values
    // past the Unicode range such as F4 90 80 80, which is 0x110000.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Expects a valid code point; utf16ToUtf8() replaces lone surrogates before calling. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void rememberClassLoader(JNIEnv* env, jclass cls) {
    if (g_appClassLoader.load()) {
        return;
    }
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    // A failed look-up or call leaves an exception pending, and most JNI functions must not be
    // called until it is cleared.
    env->ExceptionClear();
    env->DeleteLocalRef(classClass);
    if (!loader) {
        return;  // a class of the boot loader tells nothing
    }
    // A local reference belongs to one thread and its native frame; the global one stays valid for
    // other threads later.
    jobject global = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    jobject expected = nullptr;
    // Two threads can get this far together. The first one stores its reference and the other
    // frees its own.
    if (!g_appClassLoader.compare_exchange_strong(expected, global)) {
        env->DeleteGlobalRef(global);
    }
}

jclass loadThroughAppClassLoader(JNIEnv* env, const char* className) {
    jobject loader = g_appClassLoader.load();
    if (!loader) {
        return nullptr;
    }
    // FindClass takes names like a/b/C, while ClassLoader.loadClass expects a.b.C.
    std::string binaryName = className;
    for (char& c : binaryName) {
        c = c == '/' ? '.' : c;
    }
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    jstring name = env->NewStringUTF(binaryName.c_str());
    jobject cls = (loadClass && name) ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
    // An unknown class makes loadClass throw; after clearing, the null result alone tells the
    // caller.
    env->ExceptionClear();
    if (name) {
        env->DeleteLocalRef(name);
    }
    return static_cast<jclass>(cls);
}

jclass findClass(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    if (cls) {
        rememberClassLoader(env, cls);
        return cls;
    }
    env->ExceptionClear();
    return loadThroughAppClassLoader(env, className);
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // A loader of another VM means nothing here (its reference is not ours to free).
    if (g_vm.exchange(vm) != vm) {
        g_appClassLoader.store(nullptr);
    }
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv does not attach anything; it reports whether this thread already has an environment.
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    // As a daemon, the thread does not hold up the VM's shutdown while it is still running.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: cannot attach the thread to the Java VM");
        return nullptr;
    }
    pthread_once(&g_detachKeyOnce, createDetachKey);
    // A key's destructor runs at thread exit only for a non-null value, so env serves as the mark.
    // A thread that other code attached has returned above and is left for that code to detach.
    pthread_setspecific(g_detachKey, env);
    return env;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    log("JniHelper: Java exception cleared (%s)", context);
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Cleared first, so each failing return leaves null members even when the caller reuses the
    // struct.
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) {
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) {
        return false;
    }
    jclass cls = findClass(env, className);
    if (!cls) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) {
        return {};
    }
    JNIEnv* env = getEnv();
    if (!env) {
        return {};
    }
    // The length counts UTF-16 units and must be fetched, since the array from GetStringChars need
    // not end in a zero.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, "GetStringChars");
        return {};
    }
    // Copied before the release, after which the characters may no longer be read.
    std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(units);
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& utf8) {
    if (!env) {
        return nullptr;
    }
    const std::u16string units = utf8ToUtf16(utf8);
    // NewStringUTF would expect JNI's modified UTF-8 and stop at the first zero byte; NewString
    // with a length takes ordinary UTF-16, embedded zeros included.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) {
        clearException(env, "NewString");
    }
    return result;
}

std::u16string JniHelper::utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for the worst case: no UTF-8 byte yields more than one unit, as four bytes make at
    // most two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // Splits 20 bits over a surrogate pair. U+1F600 gives v = 0xF600, so the halves are
            // D800 + 3D = D83D and DC00 + 200 = DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // increment then skips the low half.
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
